#include "ui/main_window/preview_text_metrics.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace PreviewTextMetrics {

namespace {
// Beyond this a typed size draws nothing useful on a canvas and would only cost time.
constexpr double LargestSize = 10000.0;

int pixelSize(double size)
{
    return static_cast<int>(std::lround(std::min(size, LargestSize)));
}
}  // namespace

bool drawable(double size)
{
    return size >= 0.5;
}

QFont font(double size)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, pixelSize(size)));
    return font;
}

double width(const QString& text, double size)
{
    return drawable(size) ? QFontMetricsF(font(size)).horizontalAdvance(text) : 0.0;
}

int ascent(double size)
{
    return drawable(size) ? QFontMetrics(font(size)).ascent() : 0;
}

int height(double size)
{
    return drawable(size) ? QFontMetrics(font(size)).height() : 0;
}

int descent(double size)
{
    return height(size) - ascent(size);
}

}  // namespace PreviewTextMetrics
