#include "engine/pdf/fonts/to_unicode_cmap.h"

#include <gtest/gtest.h>

// Guards against characters beyond the Basic Multilingual Plane written as one code unit
// instead of a surrogate pair (readers would extract garbage).
TEST(ToUnicodeCMap, WritesEachCodeWithItsUtf16Text)
{
    const QByteArray cmap = toUnicodeCMap({{0x0024, U'A'}, {0x0102, U'€'}, {0x0B00, U'\U0001F600'}});
    EXPECT_TRUE(cmap.contains("3 beginbfchar\n<0024> <0041>\n<0102> <20AC>\n<0B00> <D83DDE00>\nendbfchar\n"));
    EXPECT_TRUE(cmap.contains("<0000> <FFFF>"));
}

// Guards against bfchar blocks longer than the 100 entries CMap readers accept.
TEST(ToUnicodeCMap, SplitsEntriesIntoBlocksOfAtMostOneHundred)
{
    std::vector<CodeToUnicode> mappings;
    for (std::uint16_t code = 1; code <= 250; ++code)
        mappings.emplace_back(code, char32_t(0x400 + code));
    const QByteArray cmap = toUnicodeCMap(mappings);
    EXPECT_EQ(cmap.count("100 beginbfchar"), 2);
    EXPECT_EQ(cmap.count("50 beginbfchar"), 1);
    EXPECT_EQ(cmap.count("endbfchar"), 3);
    EXPECT_FALSE(toUnicodeCMap({}).contains("beginbfchar"));
}
