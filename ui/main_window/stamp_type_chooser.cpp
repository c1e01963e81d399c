/*
 * Each chooser paints its stamp picture through its base canvas, then adds a grey frame while
 * Globals.type_Tampon equals its own type; a release inside it sets that type and emits Chosen,
 * which the window connects to UpdateTF.
 */
#include "ui/main_window/stamp_type_chooser.h"

#include "core/globals.h"
#include "ui/main_window/stamp_preview_painter.h"

#include <QMouseEvent>
#include <QPainter>

StampTypeChooser::StampTypeChooser(int stampType, PictureSource picture, QWidget* parent)
    : StampPictureCanvas(picture, parent)
    , m_stampType(stampType)
{
}

void StampTypeChooser::paintEvent(QPaintEvent* event)
{
    StampPictureCanvas::paintEvent(event);
    // Both choosers read the same global, so at most one of them is framed; the window's UpdateTF
    // repaints both after a change.
    if (Globals.type_Tampon == m_stampType) {
        QPainter painter(this);
        painter.setPen(QPen(stampColour(ColourCode::Grey), 2.0));
        painter.setBrush(Qt::NoBrush);
        // The 2-pixel pen is centred on the path, so moving the rectangle in by 1 keeps the whole
        // stroke inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(1.0, 1.0, -1.0, -1.0));
    }
}

void StampTypeChooser::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes the release of the same press come back here.
    event->accept();
}

void StampTypeChooser::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // The comparisons are strict, so a release on the border row or column, or outside the widget,
    // selects nothing.
    if (at.x() > 0.0 && at.x() < width() && at.y() > 0.0 && at.y() < height()) {
        Globals.type_Tampon = m_stampType;
        emit Chosen();
    }
}
