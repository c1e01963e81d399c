/*
 * Compares two rendered images pixel by pixel. Both are converted to one format, each pair of
 * pixels is measured by a distance, and the pixels beyond the tolerance are counted and boxed.
 * differenceBounds compares grey levels by their absolute difference. imagesAlike compares
 * premultiplied ARGB by the largest channel difference and turns the result into a gtest assertion
 * with a readable message. Both check the sizes first, because differingPixels walks the first
 * image and reads the second at the same positions.
 */
#include "image_compare.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The pixels of two images of one size, in format, where distance(a, b) exceeds tolerance.
template <typename Pixel, typename Distance>
QRect differingPixels(const QImage& first, const QImage& second, QImage::Format format, int tolerance, Distance distance,
                      int* count = nullptr, QPoint* firstFound = nullptr)
{
    // The conversion makes every scan line hold Pixel-sized elements, so the casts below hold:
    // uchar for Grayscale8, QRgb for ARGB32_Premultiplied.
    const QImage a = first.convertToFormat(format);
    const QImage b = second.convertToFormat(format);
    QRect bounds;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const Pixel*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const Pixel*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (distance(lineA[x], lineB[x]) <= tolerance)
                continue;
            // bounds stays null until the first difference, so firstFound gets the first
            // difference in row order.
            if (bounds.isNull() && firstFound)
                *firstFound = QPoint(x, y);
            if (count)
                ++*count;
            // The box grows by union: differences at 3,2 and 7,5 give a box at 3,2 that is 5x4.
            bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

int channelDistance(QRgb a, QRgb b)
{
    // The largest single channel difference. For example, 0xff102030 against 0xff10202a gives 6,
    // from blue.
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

std::string describe(const QImage& image, QPoint at)
{
    // Eight hex digits padded with zeros, for example #ffff0000 for opaque red.
    return QStringLiteral("#%1").arg(image.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(at), 8, 16, QLatin1Char('0')).toStdString();
}

}  // namespace

QRect differenceBounds(const QImage& first, const QImage& second, int tolerance)
{
    // differingPixels assumes equal sizes, so the check comes before it.
    if (first.size() != second.size())
        return {};
    return differingPixels<uchar>(first, second, QImage::Format_Grayscale8, tolerance,
                                  [](uchar a, uchar b) { return std::abs(int(a) - int(b)); });
}

::testing::AssertionResult imagesAlike(const QImage& first, const QImage& second, int tolerance)
{
    if (first.size() != second.size()) {
        return ::testing::AssertionFailure() << "the sizes differ: " << first.width() << 'x' << first.height() << " and "
                                             << second.width() << 'x' << second.height();
    }
    int count = 0;
    QPoint at;
    const QRect bounds = differingPixels<QRgb>(first, second, QImage::Format_ARGB32_Premultiplied, tolerance, channelDistance,
                                               &count, &at);
    if (count == 0)
        return ::testing::AssertionSuccess() << "the " << first.width() << 'x' << first.height() << " images are alike within "
                                             << tolerance;
    return ::testing::AssertionFailure() << count << " of " << first.width() * first.height() << " pixels differ by more than "
                                         << tolerance << ", within " << bounds.x() << ',' << bounds.y() << ' ' << bounds.width()
                                         << 'x' << bounds.height() << "; the first at " << at.x() << ',' << at.y() << " is "
                                         << describe(first, at) << " and " << describe(second, at) << " (premultiplied ARGB)";
}
