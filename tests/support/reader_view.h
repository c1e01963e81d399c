#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

// What a reader sees of a stamped copy, beside poppler_tools.h: where the words lie, and the
// page in colour, so that a stamp can be told from the page by its colour.

// The first line of pdftotext's text of page (1-based) that holds more than blanks; empty
// when there is none.
QString firstTextLine(const QString& pdf, int page);

// One word of a page with its box in points, origin at the top-left corner of the page as
// displayed, y growing downward.
struct PageWord {
    QString text;
    QRectF box;
};
std::vector<PageWord> pageWords(const QString& pdf, int page);

// The first word whose text is text; a null box when there is none.
PageWord findWord(const std::vector<PageWord>& words, const QString& text);

// The page rendered in colour at dpi dots per inch (72: one pixel per point), as Poppler
// draws it: its crop box, turned by its /Rotate.
QImage renderPageInColour(const QString& pdf, int page, double dpi = 72);

// The number of pages, as pdfinfo reads it; -1 when it cannot read the file.
int pageCountOf(const QString& pdf);
