#pragma once

#include <QString>

#include <cstdint>

class PdfDocument;
struct StampColour;

// How the block stamp and the ring stamp draw: the stamp colour, the font, text widths, where a
// stamp stands across the page and how a text turned with the stamp is written.

// A stamp colour as a PdfDocument::RGB value.
std::uint32_t pdfColour(const StampColour& colour);

// A text width turned into a 32-bit integer by truncation toward zero, as the platform's
// conversion of a real to an integer does ("12.9" gives 12, "-0.5" gives 0). Values beyond the
// 32-bit range are held at its ends and a value that is not a number gives 0.
std::int32_t widthAsInteger(double width);

// Every stamp text is set in "Arial" (style 0, embedded, code page 2) at size points.
void setStampFont(PdfDocument& pdf, double size);

// The x of a stamp's centre for Globals.Position: -2 keeps the stamp's left edge PageMargin
// from the page's left edge, 2 its right edge from the right edge, -1 and 1 lie halfway
// between those places and the middle, and any other value is the middle of the page.
double stampCentreX(double pageWidth, double stampWidth, int position);

// The x of a stamp's centre for the open page of pdf and Globals.Position.
double stampCentreX(PdfDocument& pdf, double stampWidth);

// Writes text in the current fill colour with its start at (x, y) turned about the stamp's
// centre (cx, cy) by -rot radians, at the angle -Globals.angleRot degrees: a positive angle
// turns the stamp clockwise as the page is seen.
void writeTurnedText(PdfDocument& pdf, const QString& text, double cx, double cy, double rot, double x, double y);

// The stamp's rotation in radians: Globals.angleRot / 180 * pi, with the stamps' rounded pi.
double stampRotation();
