#pragma once

#include <QFont>
#include <QString>

// Text measures of the preview: the font "Arial" with the typed font size taken as a size in
// pixels (rounded to a whole pixel). Widths are real numbers; the height and the ascent are
// whole pixels and the descent is the height minus the ascent. A size below one pixel (an empty
// size field, 0, a negative size) draws nothing and measures 0.
namespace PreviewTextMetrics {

// False when a text of this size is not drawn at all.
bool drawable(double size);
// The preview's font at this size; only meaningful when drawable(size).
QFont font(double size);

double width(const QString& text, double size);
int ascent(double size);
int height(double size);
int descent(double size);

}  // namespace PreviewTextMetrics
