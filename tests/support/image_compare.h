#pragma once

#include <QImage>
#include <QRect>

// The bounding box of the pixels where two grey images of one size differ by more than
// tolerance (0 to 255); an empty rectangle when they do not, or when their sizes differ.
QRect differenceBounds(const QImage& first, const QImage& second, int tolerance);
