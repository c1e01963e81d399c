#pragma once

#include <QImage>
#include <QString>

// What MuPDF shows of a PDF file, asked of its command-line tool (mupdf-tools), beside what
// Poppler shows (poppler_tools.h): the two readers end unbalanced content and forms differently,
// so a stamp must be seen in both.

// The text that MuPDF extracts from page (1-based); a null string when mutool draws nothing.
QString mupdfText(const QString& pdfPath, int page);

// Page (1-based) rendered by MuPDF at dpi dots per inch, in grey levels, as readers show it
// (its crop box, turned by its /Rotate); a null image on failure.
QImage renderPageWithMupdf(const QString& pdfPath, int page, int dpi);
