#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

class PdfDocument;

// The stamp that the PDF tests draw on a page displayed W points wide and H high, in the way
// the stamping job does (visible coordinates, the page's own orientation): a circle of radius
// 14 centred at (W/2, H - 25) and a line width of 1, the text "Exhibit <page>" at size 12
// centred below it, and a line 1.5 points wide under the text.
QString testStampText(int page);

// The displayed size of a page as the document gave it while the page was stamped.
struct StampedPageSize {
    double width = 0.0;
    double height = 0.0;
};

struct StampRun {
    int pageCount = -1;  // ImportPDFFile's result
    bool closed = false; // CloseFile's result
    QList<StampedPageSize> pages;
};

// How the circle and the line, which are the same on every page of a size, are drawn: on
// each page, or as parts shared by the pages (PdfDocument::beginSharedPart).
enum class FixedParts { OnEachPage, Shared };

// Makes output from source through document, flattening annotations when there are any and
// stamping every page; beforeClosing, when given, runs just before CloseFile.
StampRun stampEveryPage(PdfDocument& document, const QString& source, const QString& output,
    const QString& password = QString(), FixedParts fixedParts = FixedParts::OnEachPage,
    const std::function<void()>& beforeClosing = {});

// Success when page of output, rendered, differs from the same page of source only inside the
// stamp's area at the top centre of the displayed page (and inside mayChange, in points from
// the top left of the displayed page), with the circle where it was drawn, and is displayed
// at the size the document gave; checked as Poppler draws the page, as MuPDF draws it, and
// with its content streams joined into one.
::testing::AssertionResult stampLiesInItsArea(const QString& source, const QString& output, int page,
    StampedPageSize size, const QRectF& mayChange = QRectF());
