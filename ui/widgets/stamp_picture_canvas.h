#pragma once

#include <QWidget>

class QPixmap;

// A canvas that shows one stamp picture stretched over its whole area, whatever the picture's
// own proportions. The picture is asked for at every paint, so a file that appears later is
// shown from the next paint on; while there is none the canvas stays empty.
class StampPictureCanvas : public QWidget {
public:
    using PictureSource = const QPixmap* (*)();

    explicit StampPictureCanvas(PictureSource source, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureSource m_source;
};
