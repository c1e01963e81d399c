#include "engine/document_numbering.h"

#include "core/globals.h"
#include "support/fresh_globals.h"

#include <gtest/gtest.h>

namespace {

class DocumentNumbering : public FreshGlobals {
protected:
    // The separator as the number field would note it for a typed number using separ.
    static void useSeparator(const QString& separ)
    {
        Globals.separ = separ;
        Globals.fl_deci = !separ.isEmpty();
    }
};

struct IncrementeRow {
    QString s;
    QString separ;  // empty: a whole number
    bool second;
    QString expected;
};

}  // namespace

// A wrong successor would propose the wrong next exhibit number or repeat a page's number.
TEST_F(DocumentNumbering, IncrementeCountsOnTheSecondMemberOrTheFirstAndRestarts)
{
    const QString point = QStringLiteral(".");
    const QString hyphen = QStringLiteral("-");
    const IncrementeRow rows[] = {
        {"12", "", true, "13"},
        {"12", "", false, "13"},
        {"007", "", true, "8"},
        {"", "", false, "1"},
        {"A", "", true, "B"},
        {"Z", "", false, "AA"},
        {"zz", "", true, "aaa"},
        {"a9", "", false, "a:"},
        {"2.3", point, true, "2.4"},
        {"2.3", point, false, "3.1"},
        {"2.a", point, true, "2.b"},
        {"2.a", point, false, "3.a"},
        {"A-Z", hyphen, true, "A-AA"},
        {"A-b", hyphen, false, "B-a"},
        {"A-B", hyphen, false, "B-A"},
        {"4-5", hyphen, true, "4-6"},
        {"1-2-3", hyphen, false, "1-3-1"},
        {"2.", point, true, "2.1"},
        {"2.", point, false, "3.1"},
        {".5", point, false, "1.1"},
        // Edge cases: leading zeros, the last separator only, restart values, no separator.
        {"1.09", point, true, "1.10"},
        {"1-2-3", hyphen, true, "1-2-4"},
        {"z-4", hyphen, false, "aa-1"},
        {"2-3b", hyphen, false, "3-A"},
        {"2-_x", hyphen, false, "3-a"},
        {"12", point, true, ".1"},
        {"12", point, false, "1.1"},
        // Digit members beyond 32 bits count on as decimal text.
        {"2147483647", "", true, "2147483648"},
        {"99999999999", "", true, "100000000000"},
        {"000", "", true, "1"},
        {"4.99999999999", point, true, "4.100000000000"},
    };
    for (const IncrementeRow& row : rows) {
        useSeparator(row.separ);
        EXPECT_EQ(Incremente(row.s, row.second), row.expected)
            << qPrintable(row.s) << " separ '" << qPrintable(row.separ) << "' second " << row.second;
    }
}

// Page-by-page numbering must not drift, and the next document must start where the option says.
TEST_F(DocumentNumbering, PageByPageRunThenNextDocument)
{
    noteTypedNumber(QStringLiteral("2.1"));
    QString number = QStringLiteral("2.1");
    QStringList stamped;
    for (int page = 0; page < 3; ++page) {
        stamped << number;
        number = Incremente(number, true);
    }
    EXPECT_EQ(stamped, QStringList({"2.1", "2.2", "2.3"}));
    EXPECT_EQ(Incremente(stamped.last(), false), QStringLiteral("3.1"));
    EXPECT_EQ(Incremente(stamped.last(), true), QStringLiteral("2.4"));
}

// A lost carry, or a surrogate pair cut in two, would stamp a number that does not follow the last.
TEST_F(DocumentNumbering, LettersCountOnWithACarryToTheLeft)
{
    const struct {
        QString before;
        QString after;
    } rows[] = {
        {"a", "b"},
        {"z", "aa"},
        {"Z", "AA"},
        {"az", "ba"},
        {"zz", "aaa"},
        {"Az", "Ba"},
        {"Zz", "AAa"},
        {"a9", "a:"},
        {"1-2", "1-3"},
        // "[" and "{" without a carry become "A" and "a" and carry to their left.
        {"[a", "AAb"},
        {"a{a", "bab"},
        {"", ""},
        // Beyond ASCII: the next code point, a pair of surrogates being one character.
        {"é", "ê"},
        {"aÿ", "aĀ"},
        {QString(QChar(0xD7FF)), QString(QChar(0xE000))},
        {QString::fromUcs4(U"\U0001F600"), QString::fromUcs4(U"\U0001F601")},
        {QString::fromUcs4(U"\U0001FFFF"), QString::fromUcs4(U"\U00020000")},
        // U+10FFFF has no next code: it stays and carries, and alone it doubles.
        {QString::fromUcs4(U"a\U0010FFFF"), QString::fromUcs4(U"b\U0010FFFF")},
        {QString::fromUcs4(U"\U0010FFFF"), QString::fromUcs4(U"\U0010FFFF\U0010FFFF")},
    };
    for (const auto& row : rows) {
        QString s = row.before;
        incrementeStr(s);
        EXPECT_EQ(s, row.after) << qPrintable(row.before);
    }
}

// Taking a sign, a blank or a non-ASCII digit for a digit would count a letter member as a number.
TEST_F(DocumentNumbering, OnlyAsciiDigitsAreNumeric)
{
    EXPECT_TRUE(test_isNumeric(QString()));
    EXPECT_TRUE(test_isNumeric(QStringLiteral("0123456789")));
    EXPECT_FALSE(test_isNumeric(QStringLiteral("12a")));
    EXPECT_FALSE(test_isNumeric(QStringLiteral(" 1")));
    EXPECT_FALSE(test_isNumeric(QStringLiteral("-1")));
    EXPECT_FALSE(test_isNumeric(QStringLiteral("١٢")));  // Arabic-Indic digits are not counted as numbers
}

// A separator other than the rightmost, or one left over from an earlier number, splits wrongly.
TEST_F(DocumentNumbering, TypedNumberIsSplitAtItsRightmostSeparator)
{
    const struct {
        QString typed;
        QString separ;
    } rows[] = {
        {"1", ""}, {"A", ""}, {"2.3", "."}, {"2.a", "."}, {"4-5", "-"}, {"A-a", "-"},
        {"1-2.3", "."}, {"1.2-3", "-"}, {"5-", "-"}, {"", ""},
    };
    for (const auto& row : rows) {
        noteTypedNumber(QStringLiteral("9.9"));
        noteTypedNumber(row.typed);
        EXPECT_EQ(Globals.separ, row.separ) << qPrintable(row.typed);
        EXPECT_EQ(Globals.fl_deci, !row.separ.isEmpty()) << qPrintable(row.typed);
    }
}

// Cutting at the first separator would rename a "1-2-3" copy after the wrong member.
TEST_F(DocumentNumbering, FirstMemberIsAllBeforeTheLastSeparator)
{
    useSeparator(QStringLiteral("-"));
    EXPECT_EQ(firstMember(QStringLiteral("1-2-3")), QStringLiteral("1-2"));
    EXPECT_EQ(firstMember(QStringLiteral("1.2-3")), QStringLiteral("1.2"));
    EXPECT_EQ(firstMember(QStringLiteral("12")), QStringLiteral("12"));
    useSeparator(QString());
    EXPECT_EQ(firstMember(QStringLiteral("2.3")), QStringLiteral("2.3"));
}
