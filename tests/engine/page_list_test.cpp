#include "engine/page_list.h"

#include "support/qt_printers.h"
#include "support/scoped_locale.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class PageListTest : public ::testing::Test {
protected:
    ScopedLocale m_locale{QLocale(QLocale::English, QLocale::UnitedStates)};
};

// The pages from 1 to last that list names.
QList<int> listedPages(const PageList& list, int last)
{
    QList<int> pages;
    for (int page = 1; page <= last; ++page) {
        if (list.contains(page))
            pages << page;
    }
    return pages;
}

}  // namespace

// A wrong expansion would stamp other pages than the user listed, and the field would show it.
TEST_F(PageListTest, RangesAreWrittenOutPageByPage)
{
    const struct {
        QString before;
        QString after;
        QList<int> pages;
    } rows[] = {
        {"3>6", "3-4-5-6", {3, 4, 5, 6}},
        {"2-5>8-10", "2-5-6-7-8-10", {2, 5, 6, 7, 8, 10}},
        {"1>3>5", "1-2-3-4-5", {1, 2, 3, 4, 5}},
        {"1>2>4", "1-2-3-4", {1, 2, 3, 4}},
        {"4>5", "4-5", {4, 5}},
        {"3>3", "3-3", {3}},
        {"6>3", "6-3", {3, 6}},
        {"3>", "3-", {3}},
        {">5", "-1-2-3-4-5", {1, 2, 3, 4, 5}},
        {"2>x", "2-x", {2}},
        {"2-5-6-10", "2-5-6-10", {2, 5, 6, 10}},
        // A fractional end inserts the whole pages strictly between the two ends.
        {"2.5>5", "2.5-3-4-5", {3, 4, 5}},
        {"0>3", "0-1-2-3", {1, 2, 3}},
    };
    for (const auto& row : rows) {
        const QString expanded = expandPageList(row.before);
        EXPECT_EQ(expanded, row.after) << qPrintable(row.before);
        EXPECT_EQ(listedPages(PageList(expanded), 12), row.pages) << qPrintable(row.before);
        // A second drop with the expanded list must find nothing more to expand.
        EXPECT_EQ(expandPageList(expanded), expanded) << qPrintable(row.before);
    }
}

// A list whose expansion reaches the bound exactly must still keep every page the user asked for.
TEST_F(PageListTest, RangeUpToTheBoundExpandsWhole)
{
    const QString expanded = expandPageList(QStringLiteral("1>6775"));
    EXPECT_EQ(expanded.size(), MaxPageListLength);
    const QStringList entries = expanded.split(u'-');
    ASSERT_EQ(entries.size(), 6775);
    for (int i = 0; i < 6775; ++i)
        ASSERT_EQ(entries.at(i), QString::number(i + 1));
}

// A runaway range, or a pasted list of hundreds of ranges, must not freeze the program,
// exhaust memory or bury the field under more text than it shows: the whole expansion stays
// within the bound, stops at a whole entry, keeps the pages in the order the ranges give them
// and keeps every entry the user typed.
TEST_F(PageListTest, ExpansionOfTheWholeListStaysWithinTheBound)
{
    QStringList pastedRanges;
    for (int k = 0; k < 400; ++k)
        pastedRanges << QStringLiteral("%1>%2").arg(k * 100000 + 1).arg((k + 1) * 100000);
    for (const QString& text : {QStringLiteral("1>999999999"), QStringLiteral("1>1e300"), pastedRanges.join(u'-')}) {
        SCOPED_TRACE(text.left(40).toStdString());
        const QString expanded = expandPageList(text);
        EXPECT_LE(expanded.size(), MaxPageListLength);
        EXPECT_FALSE(expanded.contains(u'>'));
        EXPECT_EQ(expandPageList(expanded), expanded);

        const QStringList entries = expanded.split(u'-');
        // The first range is written out from its start as far as the bound allows.
        ASSERT_GT(entries.size(), 5000);
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(entries.at(i), QString::number(i + 1));
        // What follows the cut is only what the user typed, each entry whole and in order.
        const QStringList typed = QString(text).replace(u'>', u'-').split(u'-');
        const QStringList tail = entries.mid(entries.size() - (typed.size() - 1));
        EXPECT_EQ(tail, typed.mid(1));
        EXPECT_EQ(PageList(expanded).contains(5000), true);
    }
}

// The page test must answer only for whole page numbers; nothing else may match a page.
TEST_F(PageListTest, OnlyWholePageNumbersMatchAPage)
{
    const struct {
        QString list;
        QList<int> pages;
    } rows[] = {
        {"2-5-6-10", {2, 5, 6, 10}},
        {"0-99", {}},
        {"", {}},
        {"10-2-2", {2, 10}},
        {"2.5-3", {3}},
        {" 4 -x-7abc", {4}},
        {"3>6", {}},  // an unexpanded range is one entry that is not a number
    };
    for (const auto& row : rows)
        EXPECT_EQ(listedPages(PageList(row.list), 12), row.pages) << qPrintable(row.list);
    EXPECT_TRUE(PageList(QStringLiteral("2147483647")).contains(2147483647));
}

// Page numbers are read in the user's locale: a French user's decimal comma is a fraction.
TEST_F(PageListTest, EntriesAreReadInTheUsersLocale)
{
    const ScopedLocale french(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(expandPageList(QStringLiteral("2,5>5")), QStringLiteral("2,5-3-4-5"));
    EXPECT_EQ(listedPages(PageList(QStringLiteral("2,5-3")), 5), QList<int>({3}));
}
