#include "engine/line_placeholders.h"

#include <gtest/gtest.h>

// Line 4 must show the page index and count where "#i" and "#n" stand, and nothing else change.
TEST(LinePlaceholders, PageIndexAndCountReplaceTheirPlaceholders)
{
    const struct {
        QString t;
        QString i;
        QString n;
        QString expected;
    } rows[] = {
        {"#i of #n", "3", "10", "3 of 10"},
        {"Page #i/#n, again #i", "2", "5", "Page 2/5, again 2"},
        {"no placeholder", "3", "10", "no placeholder"},
        {"#I of #N", "3", "10", "#I of #N"},  // only lower case letters are placeholders
        {"#i#n", "999", "999", "999999"},
        {"#i", "#n", "7", "7"},  // "#n" is replaced in the result of the "#i" replacement
        {"", "1", "1", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ConvertText(row.t, row.i, row.n), row.expected) << qPrintable(row.t);
}
