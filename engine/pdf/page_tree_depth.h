#pragma once

#include <qpdf/QPDF.hh>

// How deeply a document's page tree is nested, measured without recursion, so that a file
// built to exhaust the stack is refused before qpdf walks its tree recursively (as it does to
// list the pages and to push inherited attributes down to them).
//
// Real documents nest their page tree a few levels deep, rarely more than a few dozen; qpdf's
// own walks run out of stack at some ten thousand levels.
inline constexpr int maxPageTreeDepth = 1000;

// The number of page-tree nodes (dictionaries with /Kids) on the longest path from the root of
// the tree to a page, counting each node once however often it is reached (a loop or a shared
// node); 0 for a document without a page tree. As qpdf does, the root is the topmost ancestor
// (by /Parent) of the catalog's /Pages. Stops counting as soon as the depth passes limit and
// returns limit + 1 then.
int pageTreeDepth(QPDF& pdf, int limit = maxPageTreeDepth);
