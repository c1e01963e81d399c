/*
 * Draws the stamp preview by asking its source for the fields at every paint, so a repaint always
 * shows the current texts, and turns each mouse press into MouseDown.
 */
#include "ui/main_window/preview_canvas.h"

#include "ui/main_window/stamp_preview_painter.h"

#include <QMouseEvent>
#include <QPainter>

PreviewCanvas::PreviewCanvas(FieldsSource fields, QWidget* parent)
    : QWidget(parent)
    , m_fields(std::move(fields))
{
    setFocusPolicy(Qt::NoFocus);
}

void PreviewCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintStampPreview(painter, size(), m_fields());
}

void PreviewCanvas::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit MouseDown();
}
