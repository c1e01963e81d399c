/*
 * Helpers the block stamp and ring stamp share for colour, font, horizontal placement and turned
 * text. writeTurnedText turns its start with Rotate_Point, which also overwrites Globals.CX1 and
 * CY1, and takes its writing angle from Globals.angleRot.
 */
#include "engine/stamp_drawing.h"

#include "core/globals.h"
#include "engine/pdf/pdf_document.h"
#include "engine/stamp_geometry.h"
#include "engine/stamp_vocabulary.h"

#include <cmath>
#include <limits>

std::uint32_t pdfColour(const StampColour& colour)
{
    return PdfDocument::RGB(colour.red, colour.green, colour.blue);
}

std::int32_t widthAsInteger(double width)
{
    // NaN compares false against both bounds below, so it must be caught first or it would reach
    // the cast.
    if (std::isnan(width))
        return 0;
    // Casting an out-of-range double to an integer is undefined in C++, so the ends are tested
    // before the cast; both ends are exact in a double.
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (width <= lowest)
        return std::numeric_limits<std::int32_t>::min();
    if (width >= highest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(width);
}

void setStampFont(PdfDocument& pdf, double size)
{
    pdf.SetFont(QStringLiteral("Arial"), 0, size, true, 2);
}

double stampCentreX(double pageWidth, double stampWidth, int position)
{
    const double leftPlace = stampWidth / 2 + PageMargin;
    const double rightPlace = pageWidth - PageMargin - stampWidth / 2;
    switch (position) {
    case -2:
        return leftPlace;
    case -1:
        // With page width 600 and stamp width 100, leftPlace is 75 and -1 gives (300 + 75) / 2 =
        // 187.5; rightPlace is 525 and 1 gives 412.5.
        return (pageWidth / 2 + leftPlace) / 2;
    case 1:
        return (pageWidth / 2 + rightPlace) / 2;
    case 2:
        return rightPlace;
    default:
        return pageWidth / 2;
    }
}

double stampCentreX(PdfDocument& pdf, double stampWidth)
{
    return stampCentreX(pdf.GetPageWidth(), stampWidth, Globals.Position);
}

void writeTurnedText(PdfDocument& pdf, const QString& text, double cx, double cy, double rot, double x, double y)
{
    const QPointF start = Rotate_Point(cx, cy, x, y, -rot);
    pdf.WriteAngleText(text, -Globals.angleRot, start.x(), start.y(), 0, 0);
}

double stampRotation()
{
    // An angleRot of 90 gives 90 / 180 * 3.1415926536 = 1.5707963268, equal to HalfPi.
    return Globals.angleRot / 180 * StampGeometry::Pi;
}
