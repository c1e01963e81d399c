#include "engine/page_list.h"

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

// A runaway range must not freeze the program or exhaust memory writing pages out one by one.
TEST_F(PageListTest, RunawayRangeAddsAtMostTheBound)
{
    for (const QString& text : {QStringLiteral("1>999999999"), QStringLiteral("1>1e300")}) {
        const QStringList entries = expandPageList(text).split(u'-');
        ASSERT_EQ(entries.size(), 1 + MaxExpandedRange + 1) << qPrintable(text);
        EXPECT_EQ(entries.at(1), QStringLiteral("2"));
        EXPECT_EQ(entries.at(MaxExpandedRange), QString::number(MaxExpandedRange + 1));
        EXPECT_EQ(entries.last(), text.mid(2));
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
