#pragma once

#include "ui/widgets/stamp_picture_canvas.h"

// One of the two stamp-type choosers (Canvas2 for the block stamp, Canvas3 for the ring stamp):
// the stamp's picture stretched over the canvas, framed in grey while Globals.type_Tampon is
// its type. A press followed by a release strictly inside the canvas makes its type the
// current one and raises Chosen; a release on the edge or outside changes nothing.
class StampTypeChooser : public StampPictureCanvas {
    Q_OBJECT
public:
    StampTypeChooser(int stampType, PictureSource picture, QWidget* parent);

signals:
    void Chosen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_stampType;
};
