/*
 * Finds a stamp's marks on a rendered page by colour. forEachInk walks the chosen area, clipped to
 * the image, and hands each pixel that passes the test to a visitor; inkBounds, inkCount and
 * inkCentroid use it to box, count or average those pixels.
 */
#include "support/ink.h"

namespace {

// Calls visit(x, y) for every pixel of area that passes isInk.
template <typename Visit>
void forEachInk(const QImage& image, const InkTest& isInk, const QRect& area, Visit visit)
{
    // An area that lies wholly outside the image intersects to an empty rectangle, so no pixel is
    // visited.
    const QRect region = area.isNull() ? image.rect() : area.intersected(image.rect());
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (isInk(image.pixel(x, y)))
                visit(x, y);
        }
    }
}

}  // namespace

bool isRedInk(QRgb pixel)
{
    // For example, 200,60,60 passes, while 200,130,60 fails on green.
    return qRed(pixel) > 150 && qGreen(pixel) < 120 && qBlue(pixel) < 120;
}

QRect inkBounds(const QImage& image, const InkTest& isInk, const QRect& area)
{
    QRect bounds;
    forEachInk(image, isInk, area, [&](int x, int y) { bounds |= QRect(x, y, 1, 1); });
    return bounds;
}

int inkCount(const QImage& image, const InkTest& isInk, const QRect& area)
{
    int count = 0;
    forEachInk(image, isInk, area, [&](int, int) { ++count; });
    return count;
}

QPointF inkCentroid(const QImage& image, const InkTest& isInk, const QRect& area)
{
    QPointF sum;
    int count = 0;
    forEachInk(image, isInk, area, [&](int x, int y) {
        // Counts each pixel at its centre: one ink pixel at 10,4 gives 10.5,4.5.
        sum += QPointF(x + 0.5, y + 0.5);
        ++count;
    });
    // With no ink the result is the null point, with no division by zero.
    return count > 0 ? sum / count : QPointF();
}
