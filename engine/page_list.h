#pragma once

#include <QString>

#include <vector>

// The page list of "Page(s) :": page numbers separated by "-", where "a>b" stands for every
// page from a to b ("2-5>8-10" is pages 2, 5, 6, 7, 8, 10).

// Writes every range out as single pages: each ">" becomes "-" and the whole pages strictly
// between its two neighbouring entries are inserted ("3>6" -> "3-4-5-6", "6>3" -> "6-3",
// ">5" -> "-1-2-3-4-5", "2>x" -> "2-x"). Entries read as typed numbers (readFieldNumber: empty
// or not a number is 0). A text without ">" comes back unchanged. The expanded list holds at
// most MaxPageListLength characters: pages are added range after range, in order, until the
// next one would not fit, and no page is added after that ("1>999999999" lists pages 1 to 6773
// and 999999999), so that no pasted list can freeze the program or fill the field with more
// than it shows. A text already longer than that only has its ">" turned into "-".
QString expandPageList(const QString& text);

// The most characters an expanded page list holds: what the one-line page-list field holds
// (a longer text would be cut there, in the middle of an entry). "1>6775" still expands whole.
// Each page added costs at least two characters ("-7"), so an expansion adds at most 16383
// pages however many ranges the list has.
constexpr qsizetype MaxPageListLength = 32767;

// The pages named by a list, parsed once and asked for every page of a document.
class PageList {
public:
    explicit PageList(const QString& text);
    // True when an entry of the list reads as exactly page (1-based). Entries that read as 0,
    // carry a fraction ("2.5") or still hold a ">" match no page.
    bool contains(int page) const;

private:
    std::vector<int> m_pages;  // sorted, unique
};
