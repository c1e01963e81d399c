#include "core/globals.h"
#include "support/stamping_fixture.h"

namespace {

struct SeparatorCase {
    const char* name;
    QString typed;     // the number field when the drop happens
    QString leftOver;  // Globals.separ as another number left it
    QStringList copies;
    QString numberAfter;
};

const SeparatorCase separatorCases[] = {
    {.name = "ComposedNumberAfterAWholeOne", .typed = "2.3", .leftOver = "",
     .copies = {"Piece 2.3 - a.pdf", "Piece 3.1 - b.pdf"}, .numberAfter = "4.1"},
    {.name = "WholeNumberAfterAComposedOne", .typed = "12", .leftOver = ".",
     .copies = {"Piece 12 - a.pdf", "Piece 13 - b.pdf"}, .numberAfter = "14"},
};

std::ostream& operator<<(std::ostream& out, const SeparatorCase& c)
{
    return out << c.name;
}

class SeparatorTest : public StampingFixture, public ::testing::WithParamInterface<SeparatorCase> {};

// Guards against counting and naming by a separator that is not the one of the number in the
// field: a form only holds the text, the job takes its separator itself.
TEST_P(SeparatorTest, CountsByTheNumberInTheField)
{
    const SeparatorCase& c = GetParam();
    form.setNumberText(c.typed);
    Globals.separ = c.leftOver;
    Globals.fl_deci = !c.leftOver.isEmpty();

    run({addSource(QStringLiteral("a.pdf"), bodyPages(1)), addSource(QStringLiteral("b.pdf"), bodyPages(1))});

    EXPECT_EQ(destinationFiles(), c.copies);
    EXPECT_EQ(form.dataText(0), c.numberAfter);
}

INSTANTIATE_TEST_SUITE_P(StampingJob, SeparatorTest, ::testing::ValuesIn(separatorCases),
                         [](const ::testing::TestParamInfo<SeparatorCase>& info) { return std::string(info.param.name); });

}  // namespace
