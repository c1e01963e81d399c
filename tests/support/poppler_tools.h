#pragma once

#include <QImage>
#include <QList>
#include <QString>

// What a reader sees in a PDF file, asked of Poppler's command-line tools (poppler-utils).

// One row of pdffonts.
struct PdfFontInfo {
    QString name;      // "ABCDEF+LiberationSans"
    QString type;      // "CID TrueType"
    QString encoding;  // "Identity-H"
    bool embedded = false;
    bool subset = false;
    bool unicodeMap = false;
};

// The fonts used by the pages of pdfPath (every page); empty when pdffonts fails.
QList<PdfFontInfo> pdfFonts(const QString& pdfPath);

// The text that pdftotext extracts from page (1-based), or from every page when page is 0;
// a null string when pdftotext fails.
QString pdfText(const QString& pdfPath, int page = 0);

// Page (1-based) rendered at dpi dots per inch, in grey levels, as readers show it (its crop
// box, turned by its /Rotate); a null image on failure.
QImage renderPdfPage(const QString& pdfPath, int page, int dpi);

// The bounding box of the pixels darker than threshold (0 black to 255 white); an empty
// rectangle when the image has no ink.
QRect inkBounds(const QImage& image, int threshold = 128);
