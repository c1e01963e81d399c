#pragma once

#include "engine/stamp_vocabulary.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class StampForm;

// What the stamping job hands the block stamp and the ring stamp: the document, read once, and
// each page as it is stamped.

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
    QByteArray partKeyStart;   // what the keys of all its stamp parts begin with (stampPartKeyStart)
};

// One page being stamped, as the stamping job hands it to a stamp while the page is open for
// editing.
struct StampedPage {
    QString number;         // the page's number N ("1" when the number field is empty)
    int index = 1;          // the page's index i, 1-based
    double top = 0.0;       // GetPageHeight() - PageMargin - Globals.delta_Y, in points
};

// The font size typed into SizeTF(index) of the form, as readFieldNumber reads it (0 when it
// is empty or not a number).
double fieldSize(const StampForm& form, int index);
