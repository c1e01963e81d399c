#include "main_window_fixture.h"

#include "core/globals.h"
#include "support/row_name.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class StampTypeChooserTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        open();
    }

    // A press in the middle of the chooser and its release at the given point of the chooser's
    // own coordinates (the release of a press is delivered to the pressed canvas).
    void pressAndRelease(QWidget* chooser, QPoint release)
    {
        QTest::mousePress(chooser, Qt::LeftButton, {}, QPoint(59, 40));
        QTest::mouseRelease(chooser, Qt::LeftButton, {}, release);
    }

    bool framed(QWidget* chooser) { return chooser->grab().toImage().pixelColor(0, 40) == QColor(122, 122, 122); }
};

// Guards against a click on the ring picture that does not switch the whole window to the ring.
TEST_F(StampTypeChooserTest, ReleaseInsideChoosesTheRing)
{
    ASSERT_TRUE(framed(controls().Canvas2));
    ASSERT_FALSE(framed(controls().Canvas3));
    pressAndRelease(controls().Canvas3, QPoint(59, 40));
    EXPECT_EQ(Globals.type_Tampon, 2);
    EXPECT_TRUE(window().DataTF(5)->isHidden());
    EXPECT_FALSE(framed(controls().Canvas2));
    EXPECT_TRUE(framed(controls().Canvas3));
}

struct ReleaseCase {
    const char* name;
    QPoint at;
    int expectedType;
};

void PrintTo(const ReleaseCase& row, std::ostream* out)
{
    *out << row.name;
}

class ReleaseTest : public StampTypeChooserTest, public ::testing::WithParamInterface<ReleaseCase> {};

// Guards against a choice made by a release on the edge or outside the picture.
TEST_P(ReleaseTest, OnlyAReleaseStrictlyInsideChooses)
{
    pressAndRelease(controls().Canvas3, GetParam().at);
    EXPECT_EQ(Globals.type_Tampon, GetParam().expectedType);
}

INSTANTIATE_TEST_SUITE_P(Points, ReleaseTest, ::testing::Values(
    ReleaseCase{"FirstColumn", {0, 40}, 1}, ReleaseCase{"FirstRow", {59, 0}, 1}, ReleaseCase{"OneOne", {1, 1}, 2},
    ReleaseCase{"RightEdge", {118, 40}, 1}, ReleaseCase{"BottomEdge", {59, 79}, 1},
    ReleaseCase{"OverTheOtherChooser", {-100, 40}, 1}, ReleaseCase{"LastInside", {117, 78}, 2}),
    RowName());

// Guards against a click on the chosen picture that does not adapt the window again.
TEST_F(StampTypeChooserTest, ChoosingTheChosenTypeAdaptsTheWindowAgain)
{
    controls().TextField3->setText("abc");
    pressAndRelease(controls().Canvas2, QPoint(59, 40));
    EXPECT_EQ(Globals.type_Tampon, 1);
    EXPECT_EQ(controls().TextField3->text(), "0");
}

}  // namespace
