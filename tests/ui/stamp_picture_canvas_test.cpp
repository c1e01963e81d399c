#include "ui/widgets/stamp_picture_canvas.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// What the canvas under test shows; null for no picture.
const QPixmap* shownPicture = nullptr;

const QPixmap* currentPicture()
{
    return shownPicture;
}

}  // namespace

// The picture must be stretched over the whole canvas whatever its proportions, and a missing
// picture must leave the canvas empty.
TEST(StampPictureCanvas, StretchesThePictureOverTheWholeCanvas)
{
    QImage redBlue(2, 1, QImage::Format_RGB32);  // red on the left, blue on the right
    redBlue.setPixelColor(0, 0, Qt::red);
    redBlue.setPixelColor(1, 0, Qt::blue);
    const QPixmap picture = QPixmap::fromImage(redBlue);
    StampPictureCanvas canvas(&currentPicture);
    canvas.resize(118, 79);
    shownPicture = &picture;
    const QImage shown = canvas.grab().toImage();
    shownPicture = nullptr;
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(2, 76), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(115, 2), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(115, 76), QColor(Qt::blue));

    const QImage nothing = canvas.grab().toImage();
    EXPECT_EQ(nothing.pixelColor(59, 40), canvas.palette().color(QPalette::Window));
}
