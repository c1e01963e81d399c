#pragma once

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

// The bounding box of the pixels where two grey images of one size differ by more than
// tolerance (0 to 255); an empty rectangle when they do not, or when their sizes differ.
QRect differenceBounds(const QImage& first, const QImage& second, int tolerance);

// Whether two images of one size look alike: every channel of every pixel, premultiplied by its
// alpha as it is composed on the screen, within tolerance (0 to 255). A failure says what
// differs: the sizes, or how many pixels, where, and the first of them in each image.
//   EXPECT_TRUE(imagesAlike(shown, expected, 1));
::testing::AssertionResult imagesAlike(const QImage& first, const QImage& second, int tolerance);
