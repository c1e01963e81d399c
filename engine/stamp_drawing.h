#pragma once

#include "engine/stamp_vocabulary.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class PdfDocument;
class StampForm;
struct StampColour;

// What the block stamp and the ring stamp share: what the stamping job hands them for a
// document and for one page, how they read the typed font sizes, where they stand across the
// page and how they write a text turned with the stamp.

// What the stamps draw from that stays the same on every page of a document, read once when
// the stamping job begins its pages: the job changes no field of the form and no setting
// while it stamps a document. The stamps read the other settings from Globals themselves.
struct StampedDocument {
    StampedDocument(const StampForm& form, std::uint32_t colour, int pagesWalked, int pageCount);

    std::array<QString, FieldCount> texts;  // DataTF(0..6): the number field and the lines, as typed
    std::array<double, FieldCount> sizes;   // SizeTF(0..6), read as fieldSize reads them
    std::uint32_t colour = 0;  // the stamp colour, a PdfDocument::RGB value
    int pagesWalked = 1;       // the page count, or 1 when only the first page is stamped
    int pageCount = 1;         // the document's page count
    QByteArray partKeyStart;   // what the keys of all its stamp parts begin with (stampPartKey)
};

// One page being stamped, as the stamping job hands it to a stamp while the page is open for
// editing.
struct StampedPage {
    QString number;         // the page's number N ("1" when the number field is empty)
    int index = 1;          // the page's index i, 1-based
    double top = 0.0;       // GetPageHeight() - PageMargin - Globals.delta_Y, in points
};

// A stamp colour as a PdfDocument::RGB value.
std::uint32_t pdfColour(const StampColour& colour);

// The font size typed into SizeTF(index) of the form, read as a typed number (0 when it is
// empty or not a number).
double fieldSize(const StampForm& form, int index);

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
