/*
 * Checks the numbering a stamping run produces, one table row per case. Each row sets the shared
 * stamp settings in Globals and the fixture's form before `run`, then drops generated PDFs named
 * doc1.pdf, doc2.pdf and so on. Afterwards it checks each copy's name, the number stamped on each
 * of its pages and its page count. It also checks the number and page list the form proposes next,
 * the order in which copies were opened, the result text and the files written.
 */
#include "core/globals.h"
#include "support/reader_view.h"
#include "support/row_name.h"
#include "support/stamping_fixture.h"

#include <QDir>

namespace {

// A copy the run should make: its final name and, page by page, the number a reader finds
// stamped at the top ("" for a page left as imported).
struct ExpectedCopy {
    QString name;
    // The size of this list is also the copy's expected page count, so a copy with extra or
    // missing pages fails.
    QStringList pageNumbers;
};

// One row: the settings in force at the drop, the drop itself, and everything the run must leave
// behind.
struct NumberingCase {
    const char* name;
    QString typed;  // the number field when the drop happens
    int type = 1;   // 1 block stamp, 2 ring stamp (which prints "1" for an empty field)
    bool allPages = false;
    bool increment = false;
    bool onlyPages = false;
    QString pageList = QStringLiteral("1");
    // Copied into Globals.option_Inc. With "2.1" stamped over three pages, 0 and 1 propose "3.1"
    // next while 2 proposes "2.4".
    int optionInc = 0;
    std::vector<int> pageCounts;  // the drop: doc1.pdf, doc2.pdf, ... with so many pages
    std::vector<ExpectedCopy> copies;
    // Expected text of the form's number field (`dataText(0)`) once the run ends.
    QString numberAfter;
    // The page list as the form shows it afterwards. For example, "2>4" comes back expanded as
    // "2-3-4".
    QString pageListAfter = QStringLiteral("1");
};

// Prints only the row's name, so a failing row is named in the test output rather than dumped.
std::ostream& operator<<(std::ostream& out, const NumberingCase& c)
{
    return out << c.name;
}

// The number stamped at the top of a page: the first line a reader finds there, unless that
// is the page's own body text.
QString stampedNumber(const QString& pdf, int page)
{
    const QString line = firstTextLine(pdf, page);
    // The generated pages carry text starting with "body". A page whose first line is that text
    // has no stamp, which reads as the "" the rows expect.
    return line.startsWith(QStringLiteral("body")) ? QString() : line;
}

class NumberingTest : public StampingFixture, public ::testing::WithParamInterface<NumberingCase> {};

// Guards against numbers that go wrong from page to page, from document to document, in the
// copies' names or in the number proposed for the next drop.
TEST_P(NumberingTest, StampsNamesAndProposesTheNextNumber)
{
    const NumberingCase& c = GetParam();
    Globals.type_Tampon = c.type;
    Globals.fl_allPages = c.allPages;
    Globals.fl_Increment = c.increment;
    Globals.option_Inc = c.optionInc;
    form.setOnlyPagesTicked(c.onlyPages);
    form.setPageListText(c.pageList);
    form.setNumberText(c.typed);
    QStringList drop;
    // Numbering starts at 1, so pageCounts[0] becomes doc1.pdf.
    for (std::size_t k = 0; k < c.pageCounts.size(); ++k)
        drop << addSource(QStringLiteral("doc%1.pdf").arg(k + 1), bodyPages(c.pageCounts[k]));

    run(drop);

    // Expected names kept in row order, since the result text lists the copies in the order they
    // were made.
    QStringList names;
    QStringList opened;
    for (const ExpectedCopy& expected : c.copies) {
        names << expected.name;
        // `services.opened` is compared as a list, so the copies must be opened in the same order
        // as the rows list them.
        opened << copy(expected.name);
        QStringList found;
        // Reads only as many pages as expected; the page-count check below catches any extra
        // pages.
        for (int page = 1; page <= expected.pageNumbers.size(); ++page)
            found << stampedNumber(copy(expected.name), page);
        EXPECT_EQ(found, expected.pageNumbers) << expected.name.toStdString();
        EXPECT_EQ(pageCountOf(copy(expected.name)), expected.pageNumbers.size()) << expected.name.toStdString();
    }
    EXPECT_EQ(form.dataText(0), c.numberAfter);
    EXPECT_EQ(form.pageListText(), c.pageListAfter);
    EXPECT_EQ(services.opened, opened);
    // A header line, then one name per line with no trailing newline.
    EXPECT_EQ(form.resultText(), QStringLiteral("Pdf file(s) created : \n") + names.join(u'\n'));
    // Sorted so the order matches that of the destination listing.
    names.sort();
    EXPECT_EQ(destinationFiles(), names);
}

// In PageListRangeBeyondTheLastPage, "3>6" on a four-page file stamps pages 3 and 4 with 1 and 2.
// It names the copy "1 to 2", proposes 3 next and keeps the list as "3-4-5-6".
const NumberingCase numberingCases[] = {
    {.name = "EmptyFieldNumbersEachDocumentAndStaysEmpty",
     .typed = {}, .type = 2, .pageCounts = {1, 1},
     .copies = {{"Piece 1 - doc1.pdf", {"1"}}, {"Piece 2 - doc2.pdf", {"2"}}},
     .numberAfter = {}},
    {.name = "AllPagesIncrementingGivesEachPageItsNumber",
     .typed = "12", .allPages = true, .increment = true, .pageCounts = {3},
     .copies = {{"Piece 12 to 14 - doc1.pdf", {"12", "13", "14"}}},
     .numberAfter = "15"},
    {.name = "AllPagesWithoutIncrementingRepeatsTheNumber",
     .typed = "12", .allPages = true, .pageCounts = {3},
     .copies = {{"Piece 12 - doc1.pdf", {"12", "12", "12"}}},
     .numberAfter = "13"},
    {.name = "ComposedFirstMemberOption",
     .typed = "2.1", .allPages = true, .increment = true, .optionInc = 0, .pageCounts = {3},
     .copies = {{"Piece 2 - doc1.pdf", {"2.1", "2.2", "2.3"}}},
     .numberAfter = "3.1"},
    {.name = "ComposedAutomaticAfterPageByPage",
     .typed = "2.1", .allPages = true, .increment = true, .optionInc = 1, .pageCounts = {3},
     .copies = {{"Piece 2 - doc1.pdf", {"2.1", "2.2", "2.3"}}},
     .numberAfter = "3.1"},
    {.name = "ComposedSecondMemberOption",
     .typed = "2.1", .allPages = true, .increment = true, .optionInc = 2, .pageCounts = {3},
     .copies = {{"Piece 2 - doc1.pdf", {"2.1", "2.2", "2.3"}}},
     .numberAfter = "2.4"},
    {.name = "FirstPageOnlyAutomaticCountsTheSecondMember",
     .typed = "2.3", .optionInc = 1, .pageCounts = {2, 2},
     .copies = {{"Piece 2.3 - doc1.pdf", {"2.3", ""}}, {"Piece 2.4 - doc2.pdf", {"2.4", ""}}},
     .numberAfter = "2.5"},
    {.name = "LeadingZerosAreDropped",
     .typed = "007", .pageCounts = {1},
     .copies = {{"Piece 007 - doc1.pdf", {"007"}}},
     .numberAfter = "8"},
    {.name = "PageListRangeIsExpandedAndNumbered",
     .typed = "7", .onlyPages = true, .pageList = "2>4", .pageCounts = {5},
     .copies = {{"Piece 7 to 9 - doc1.pdf", {"", "7", "8", "9", ""}}},
     .numberAfter = "10", .pageListAfter = "2-3-4"},
    {.name = "PageListRangeBeyondTheLastPage",
     .typed = "1", .onlyPages = true, .pageList = "3>6", .pageCounts = {4},
     .copies = {{"Piece 1 to 2 - doc1.pdf", {"", "", "1", "2"}}},
     .numberAfter = "3", .pageListAfter = "3-4-5-6"},
    {.name = "PageListNamingNoPageStillMakesTheCopies",
     .typed = "5", .onlyPages = true, .pageList = "0-99", .pageCounts = {2, 2},
     .copies = {{"Piece 5 to 5 - doc1.pdf", {"", ""}}, {"Piece 6 to 5 - doc2.pdf", {"", ""}}},
     .numberAfter = "6", .pageListAfter = "0-99"},
    {.name = "AllPagesAndPageListCountUpTwice",
     .typed = "1", .allPages = true, .increment = true, .onlyPages = true, .pageList = "1-2", .pageCounts = {2},
     .copies = {{"Piece 1 to 3 - doc1.pdf", {"1", "3"}}},
     .numberAfter = "4", .pageListAfter = "1-2"},
    {.name = "SeveralFilesRunOn",
     .typed = "12", .allPages = true, .increment = true, .pageCounts = {2, 3},
     .copies = {{"Piece 12 to 13 - doc1.pdf", {"12", "13"}}, {"Piece 14 to 16 - doc2.pdf", {"14", "15", "16"}}},
     .numberAfter = "17"},
    {.name = "LetterMembersCountAsLetters",
     .typed = "A-a", .allPages = true, .increment = true, .optionInc = 2, .pageCounts = {2},
     .copies = {{"Piece A - doc1.pdf", {"A-a", "A-b"}}},
     .numberAfter = "A-c"},
};

// RowName() gives each instance its row's name in place of an index.
INSTANTIATE_TEST_SUITE_P(StampingJob, NumberingTest, ::testing::ValuesIn(numberingCases), RowName());

}  // namespace
