#include "main_window_fixture.h"

#include "core/globals.h"
#include "core/translation.h"
#include "support/row_name.h"
#include "support/scoped_locale.h"
#include "ui/main_window/segmented_control.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Window1SettingsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        open();
    }

    void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, control->height() / 2)); }

    void type(QLineEdit* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }
};

enum class Click { AllPages, OnlyPages };

struct PageOptionCase {
    const char* name;
    // Before the click
    bool allPagesBefore = false;
    bool onlyPagesBefore = false;
    const char* listBefore = nullptr;  // typed into the page-list field while it is usable
    Click click;
    // After it
    bool allPages = false;
    bool incrementEnabled = false;
    bool onlyPages = false;
    const char* list;
    bool listEnabled = false;
};

void PrintTo(const PageOptionCase& row, std::ostream* out)
{
    *out << row.name;
}

class PageOptionTest : public Window1SettingsTest, public ::testing::WithParamInterface<PageOptionCase> {};

// Guards against page options that contradict each other after a click (both boxes ticked,
// "and incrementing" usable without "All pages", a stale Globals.fl_allPages).
TEST_P(PageOptionTest, ClickEndsInTheTableState)
{
    const PageOptionCase& row = GetParam();
    const MainWindowControls& c = controls();
    c.CB_increment->setChecked(true);  // its tick is kept through every change
    if (row.onlyPagesBefore)
        click(c.CB_que_pages);
    if (row.listBefore)
        type(c.TextField1, row.listBefore);
    if (row.allPagesBefore)
        click(c.CB_all_pages);

    click(row.click == Click::AllPages ? c.CB_all_pages : c.CB_que_pages);

    EXPECT_EQ(c.CB_all_pages->isChecked(), row.allPages);
    EXPECT_EQ(Globals.fl_allPages, row.allPages);
    EXPECT_EQ(c.CB_increment->isEnabled(), row.incrementEnabled);
    EXPECT_TRUE(c.CB_increment->isChecked());
    EXPECT_EQ(c.CB_que_pages->isChecked(), row.onlyPages);
    EXPECT_EQ(c.TextField1->text(), row.list);
    EXPECT_EQ(c.TextField1->isEnabled(), row.listEnabled);
}

const PageOptionCase pageOptionCases[] = {
    {.name = "TickAllPages",
     .click = Click::AllPages, .allPages = true, .incrementEnabled = true, .list = ""},
    {.name = "UntickAllPages", .allPagesBefore = true,
     .click = Click::AllPages, .list = "1"},
    {.name = "TickPagesKeepsList",
     .click = Click::OnlyPages, .onlyPages = true, .list = "1", .listEnabled = true},
    {.name = "TickPagesWhileAllPages", .allPagesBefore = true,
     .click = Click::OnlyPages, .onlyPages = true, .list = "1", .listEnabled = true},
    {.name = "UntickPagesReplacesList", .onlyPagesBefore = true, .listBefore = "2-5",
     .click = Click::OnlyPages, .list = "1"},
    {.name = "TickAllPagesWhilePages", .onlyPagesBefore = true, .listBefore = "2-5",
     .click = Click::AllPages, .allPages = true, .incrementEnabled = true, .list = ""},
};

INSTANTIATE_TEST_SUITE_P(Table, PageOptionTest, ::testing::ValuesIn(pageOptionCases), RowName());

// Guards against a typed page list lost when "Page(s) :" is ticked again, or kept after it is unticked.
TEST_F(Window1SettingsTest, PageListSurvivesOnlyWhileItsBoxIsTicked)
{
    const MainWindowControls& c = controls();
    click(c.CB_que_pages);
    type(c.TextField1, "2-5-6");
    click(c.CB_que_pages);
    click(c.CB_que_pages);
    EXPECT_EQ(c.TextField1->text(), "1");
}

struct SeparatorCase {
    const char* name;
    const char* typed;
    const char* separ;
    bool composed;
};

void PrintTo(const SeparatorCase& row, std::ostream* out)
{
    *out << row.name;
}

class NumberFieldTest : public Window1SettingsTest, public ::testing::WithParamInterface<SeparatorCase> {};

// Guards against the wrong separator (not the rightmost) being used to count numbers up.
TEST_P(NumberFieldTest, TypingSetsTheSeparatorAndLabel15)
{
    QLineEdit* number = window().DataTF(0);
    QTest::keyClicks(number, GetParam().typed);
    EXPECT_EQ(Globals.separ, GetParam().separ);
    EXPECT_EQ(Globals.fl_deci, GetParam().composed);
    EXPECT_EQ(controls().Label15->text(), QString(" %1 - ...").arg(GetParam().typed));
    EXPECT_EQ(number->text(), GetParam().typed) << "the text is not filtered";
    EXPECT_EQ(number->cursorPosition(), number->text().size()) << "the caret stays where it was";
}

INSTANTIATE_TEST_SUITE_P(Table, NumberFieldTest, ::testing::Values(
    SeparatorCase{"Digits", "1", "", false}, SeparatorCase{"Letter", "A", "", false},
    SeparatorCase{"PointDigits", "2.3", ".", true}, SeparatorCase{"PointLetter", "2.a", ".", true},
    SeparatorCase{"DashDigits", "4-5", "-", true}, SeparatorCase{"DashLetters", "A-a", "-", true},
    SeparatorCase{"PointAfterDash", "1-2.3", ".", true}, SeparatorCase{"DashAfterPoint", "1.2-3", "-", true},
    SeparatorCase{"TrailingDash", "12-", "-", true}, SeparatorCase{"BlanksAndLetters", " a b ", "", false}),
    RowName());

// Guards against a separator left over after every separator is deleted, and against an empty
// number field whose label is not updated.
TEST_F(Window1SettingsTest, DeletingTheSeparatorsMakesTheNumberWhole)
{
    QLineEdit* number = window().DataTF(0);
    QTest::keyClicks(number, "4-5");
    QTest::keyClick(number, Qt::Key_Backspace);
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_TRUE(Globals.separ.isEmpty());
    EXPECT_FALSE(Globals.fl_deci);
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_EQ(controls().Label15->text(), "  - ...");
}

// Guards against the job's proposed next number leaving the separator of the previous one.
TEST_F(Window1SettingsTest, ProposedNumberUpdatesTheSeparatorLikeTyping)
{
    QTest::keyClicks(window().DataTF(0), "12");
    MainWindowStampForm(controls()).setNumberText("2.1");
    EXPECT_EQ(Globals.separ, ".");
    EXPECT_TRUE(Globals.fl_deci);
    EXPECT_EQ(controls().Label15->text(), " 2.1 - ...");
}

// Guards against the new-names warning missing on unticking or shown on ticking.
TEST_F(Window1SettingsTest, UntickingNewNamesWarnsEachTime)
{
    const MainWindowControls& c = controls();
    ASSERT_TRUE(c.CB_add->isChecked());
    modals.clear();
    click(c.CB_add);
    EXPECT_FALSE(Globals.fl_change_nom);
    click(c.CB_add);
    EXPECT_TRUE(Globals.fl_change_nom);
    click(c.CB_add);
    EXPECT_EQ(modals.messages(), QStringList(2, Translation::dc_not_same_folder()));
}

// Guards against a stamp-type switch that loses lines 5 and 6, keeps the wrong cue texts or
// shows the wrong flag in the shared circle/frame box.
TEST_F(Window1SettingsTest, StampTypeSwitchAdaptsTheWindow)
{
    const MainWindowControls& c = controls();
    window().DataTF(5)->setText("Tél : 01 23");
    click(c.CB_gd_rond);
    EXPECT_TRUE(Globals.fl_withFrame);
    EXPECT_TRUE(Globals.fl_grand_rond_trans);

    Globals.type_Tampon = 2;
    window().UpdateTF();
    EXPECT_TRUE(window().DataTF(5)->isHidden());
    EXPECT_TRUE(window().SizeTF(6)->isHidden());
    EXPECT_FALSE(c.Label6->isHidden());
    EXPECT_EQ(window().DataTF(3)->placeholderText(), "Piece n°");
    EXPECT_EQ(window().DataTF(4)->placeholderText(), "Page #i/#n");
    EXPECT_EQ(c.Label11->text(), "Circles :");
    EXPECT_EQ(c.CB_gd_rond->text(), "transparent");
    EXPECT_TRUE(c.CB_gd_rond->isChecked());
    click(c.CB_gd_rond);
    EXPECT_FALSE(Globals.fl_grand_rond_trans);
    EXPECT_TRUE(Globals.fl_withFrame);

    Globals.type_Tampon = 1;
    window().UpdateTF();
    EXPECT_FALSE(window().DataTF(5)->isHidden());
    EXPECT_EQ(window().DataTF(5)->text(), "Tél : 01 23");
    EXPECT_EQ(window().DataTF(3)->placeholderText(), "42 Bd du Palais");
    EXPECT_EQ(c.Label11->text(), "Circle :");
    EXPECT_EQ(c.CB_gd_rond->text(), "with frame");
    EXPECT_TRUE(c.CB_gd_rond->isChecked());
}

// Guards against a stamp type other than 1 or 2 surviving the window's adaptation.
TEST_F(Window1SettingsTest, UnknownStampTypesBecomeTheRing)
{
    for (int stampType : {0, 3}) {
        Globals.type_Tampon = stampType;
        window().UpdateTF();
        EXPECT_EQ(Globals.type_Tampon, 2);
        EXPECT_TRUE(window().DataTF(6)->isHidden());
    }
}

// Guards against colour and place segments writing other codes than the ones the stamps use.
TEST_F(Window1SettingsTest, SegmentsSetColourAndPlace)
{
    const MainWindowControls& c = controls();
    QTest::mouseClick(c.SegmentedControl1->segment(3), Qt::LeftButton);
    EXPECT_EQ(Globals.NBCouleur, 3);
    EXPECT_EQ(c.SegmentedControl1->selectedIndex(), 3);
    QTest::mouseClick(c.SegmentedControl2->segment(0), Qt::LeftButton);
    EXPECT_EQ(Globals.Position, -2);
    QTest::mouseClick(c.SegmentedControl2->segment(3), Qt::LeftButton);
    EXPECT_EQ(Globals.Position, 1);
}

// Guards against offsets and angles read in the wrong locale, or text that is not a number
// moving or turning the stamp.
TEST_F(Window1SettingsTest, OffsetAndAngleAreReadInTheUsersLocale)
{
    const MainWindowControls& c = controls();
    type(c.TextField3, "12");
    EXPECT_EQ(Globals.delta_Y, 12);
    type(c.TextField3, "7.9");
    EXPECT_EQ(Globals.delta_Y, 7);
    type(c.TextField3, "abc");
    EXPECT_EQ(Globals.delta_Y, 0);
    type(c.TextField4, "-15.5");
    EXPECT_DOUBLE_EQ(Globals.angleRot, -15.5);
    type(c.TextField4, "");
    EXPECT_DOUBLE_EQ(Globals.angleRot, 0.0);

    const ScopedLocale french{QLocale(QLocale::French, QLocale::France)};
    type(c.TextField4, "2,5");
    EXPECT_DOUBLE_EQ(Globals.angleRot, 2.5);
    Globals.angleRot = 12.345678901;
    window().UpdateTF();
    EXPECT_EQ(c.TextField4->text(), "12,345678901");
    EXPECT_DOUBLE_EQ(Globals.angleRot, 12.345678901) << "the value shown reads back unchanged";
}

// Guards against prefix and suffix being trimmed or checked.
TEST_F(Window1SettingsTest, PrefixAndSuffixAreTakenAsTyped)
{
    const MainWindowControls& c = controls();
    c.TextField2->setText(" Pièce/ ");
    type(c.TextField6, " (copy)");
    EXPECT_EQ(Globals.prefixName, " Pièce/ ");
    EXPECT_EQ(Globals.postfixName, " (copy)");
    EXPECT_EQ(controls().Label15->text(), "") << "Label15 follows the number only";
}

// Guards against a click on the preview that leaves a report in place of the instructions.
TEST_F(Window1SettingsTest, ClickOnThePreviewPutsTheInstructionsBack)
{
    MainWindowStampForm(controls()).setResultText("Pdf file(s) created : \nPiece 1 - a.pdf");
    QTest::mouseClick(controls().Label10, Qt::LeftButton);
    EXPECT_EQ(controls().Label10->text(), Translation::dc_instructions());
}

}  // namespace
