#pragma once

#include <QString>

#include <vector>

// The page list of "Page(s) :": page numbers separated by "-", where "a>b" stands for every
// page from a to b ("2-5>8-10" is pages 2, 5, 6, 7, 8, 10).

// Writes every range out as single pages: each ">" becomes "-" and the whole pages strictly
// between its two neighbouring entries are inserted ("3>6" -> "3-4-5-6", "6>3" -> "6-3",
// ">5" -> "-1-2-3-4-5", "2>x" -> "2-x"). Entries read as typed numbers (readTypedNumber: empty
// or not a number is 0). A text without ">" comes back unchanged. A range that would add more
// than MaxExpandedRange pages adds only its first MaxExpandedRange pages ("1>999999999" lists
// pages 1 to 100001 and 999999999), so a slip of the keyboard cannot freeze the program.
QString expandPageList(const QString& text);

// The longest run of pages one range adds: far more pages than any real document holds.
constexpr int MaxExpandedRange = 100000;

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
