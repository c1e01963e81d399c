#pragma once

#include <QString>

#include <vector>

// The page list of "Page(s) :": page numbers separated by "-", where "a>b" stands for every
// page from a to b ("2-5>8-10" is pages 2, 5, 6, 7, 8, 10).

// Writes every range out as single pages ("3>6" -> "3-4-5-6", "6>3" -> "6-3", ">5" ->
// "-1-2-3-4-5"). A text without ">" comes back unchanged. Ranges longer than
// MaxExpandedRange pages add only their first MaxExpandedRange pages.
QString expandPageList(const QString& text);

// The longest run of pages one range adds.
constexpr int MaxExpandedRange = 100000;

// The pages named by a list, parsed once and asked for every page of a document.
class PageList {
public:
    explicit PageList(const QString& text);
    // True when an entry of the list reads as exactly page (1-based).
    bool contains(int page) const;

private:
    std::vector<int> m_pages;  // sorted, unique
};
