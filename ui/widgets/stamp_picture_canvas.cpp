/*
 * Paints the picture returned by the source function over the whole widget, smoothing the scaled
 * pixmap; with no picture, only the auto-filled background shows.
 */
#include "ui/widgets/stamp_picture_canvas.h"

#include <QPainter>
#include <QPixmap>

StampPictureCanvas::StampPictureCanvas(PictureSource source, QWidget* parent)
    : QWidget(parent)
    , m_source(source)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void StampPictureCanvas::paintEvent(QPaintEvent*)
{
    if (const QPixmap* picture = m_source()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), *picture);
    }
}
