#include "image_compare.h"

#include <cstdlib>

QRect differenceBounds(const QImage& first, const QImage& second, int tolerance)
{
    if (first.size() != second.size())
        return {};
    const QImage a = first.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = second.convertToFormat(QImage::Format_Grayscale8);
    QRect bounds;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* lineA = a.constScanLine(y);
        const uchar* lineB = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            if (std::abs(int(lineA[x]) - int(lineB[x])) > tolerance)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}
