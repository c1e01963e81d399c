#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

#include <functional>

// Finding a stamp's marks on a rendered page, by their colour.

using InkTest = std::function<bool(QRgb)>;

// The red of a red stamp (NBCouleur 1), with the edges that anti-aliasing softens.
bool isRedInk(QRgb pixel);

// The smallest rectangle holding every pixel of area (the whole image when area is null)
// that passes isInk; null when none does.
QRect inkBounds(const QImage& image, const InkTest& isInk, const QRect& area = {});

// How many pixels of area pass isInk, and their centre.
int inkCount(const QImage& image, const InkTest& isInk, const QRect& area = {});
QPointF inkCentroid(const QImage& image, const InkTest& isInk, const QRect& area = {});
