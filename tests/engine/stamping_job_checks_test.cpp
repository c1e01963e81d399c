#include "core/globals.h"
#include "support/row_name.h"
#include "support/stamping_fixture.h"

namespace {

struct SizeCase {
    const char* name;
    int type;
    std::vector<std::pair<int, QString>> lines;  // DataTF(i) texts
    std::vector<std::pair<int, QString>> sizes;  // SizeTF(i) texts
    int failingField;                           // -1: the run goes on
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c)
{
    return out << c.name;
}

class SizeCheckTest : public StampingFixture, public ::testing::WithParamInterface<SizeCase> {};

// Guards against a size that reads as 0 reaching the stamp, against the wrong field being
// selected, and against sizes being refused that the job lets through.
TEST_P(SizeCheckTest, RefusesTheFirstNullSizeWhereOneIsNeeded)
{
    const SizeCase& c = GetParam();
    Globals.type_Tampon = c.type;
    for (const auto& [index, text] : c.lines)
        form.setDataText(index, text);
    for (const auto& [index, text] : c.sizes)
        form.setSizeText(index, text);
    form.setOnlyPagesTicked(true);
    form.setPageListText(QStringLiteral("1>2"));

    run({addSource(QStringLiteral("a.pdf"), bodyPages(2))});

    if (c.failingField < 0) {
        EXPECT_TRUE(services.messages.isEmpty());
        EXPECT_EQ(destinationFiles().size(), 1);
        return;
    }
    EXPECT_EQ(services.messages, QStringList({"Font size cannot be null!"}));
    EXPECT_EQ(form.selectedSizeField(), c.failingField);
    EXPECT_EQ(form.pageListText(), QStringLiteral("1>2"));
    EXPECT_FALSE(form.reported());
    EXPECT_TRUE(destinationFiles().isEmpty());
}

const SizeCase sizeCases[] = {
    {"EmptyNumberSizeEvenWithoutNumber", 1, {}, {{0, ""}}, 0},
    {"ZeroNumberSize", 1, {}, {{0, "0"}}, 0},
    {"NumberSizeThatIsNoNumber", 1, {}, {{0, "abc"}}, 0},
    {"NegativeSizePasses", 1, {{1, "line"}}, {{1, "-3"}}, -1},
    {"EmptyLineWithZeroSizePasses", 1, {}, {{1, "0"}, {6, ""}}, -1},
    {"LineWithZeroSize", 1, {{2, "line"}}, {{2, "0"}}, 2},
    {"OnlyTheFirstFailingFieldIsReported", 1, {{4, "x"}, {2, "y"}}, {{4, "0"}, {2, ""}}, 2},
    {"BlockStampChecksLineSix", 1, {{6, "x"}}, {{6, "0"}}, 6},
    {"RingStampDoesNotCheckLineFive", 2, {{5, "x"}}, {{5, "0"}}, -1},
    {"RingStampChecksLineFour", 2, {{4, "Page #i/#n"}}, {{4, ""}}, 4},
};

INSTANTIATE_TEST_SUITE_P(StampingJob, SizeCheckTest, ::testing::ValuesIn(sizeCases), RowName());

class DestinationTest : public StampingFixture {};

// Guards against the job running without a destination, or asking about sizes before it.
TEST_F(DestinationTest, CancelledChooserStopsWithOnlyItsMessage)
{
    Globals.dest_folder.clear();
    form.setSizeText(0, QStringLiteral("0"));

    run({addSource(QStringLiteral("a.pdf"), bodyPages(1))});

    EXPECT_EQ(services.chooserCalls, 1);
    EXPECT_EQ(services.messages, QStringList({"Select a destination folder"}));
    EXPECT_EQ(form.selectedSizeField(), -1);
    EXPECT_FALSE(form.reported());
    EXPECT_TRUE(destinationFiles().isEmpty());
}

// Guards against the folder chosen in the middle of the job not being used.
TEST_F(DestinationTest, ChosenFolderReceivesTheCopies)
{
    Globals.dest_folder.clear();
    services.folderToChoose = destFolder;

    run({addSource(QStringLiteral("a.pdf"), bodyPages(1))});

    EXPECT_EQ(services.chooserCalls, 1);
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(destinationFiles(), QStringList({"Piece 1 - a.pdf"}));
}

}  // namespace
