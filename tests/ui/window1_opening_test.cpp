#include "main_window_fixture.h"

#include "core/globals.h"
#include "core/translation.h"
#include "support/row_name.h"
#include "ui/dialogs/window_list.h"
#include "ui/main_window/preference_file.h"
#include "ui/main_window/segmented_control.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class Window1OpeningTest : public MainWindowTest {
protected:
    // Stores a preference file holding the settings that `change` makes to the initial ones.
    void storePreferences(const std::function<void(StoredWindowValues&)>& change)
    {
        Globals = GlobalsState{};
        StoredWindowValues values;
        values.sizes = {"20", "14", "12", "10", "10", "10", "10"};
        change(values);
        PreferenceFile::write(values, [](const QString& message) { FAIL() << message.toStdString(); });
        Globals = GlobalsState{};
    }

    Window_list* listWindow() { return qobject_cast<Window_list*>(Globals.mWindow_List.data()); }
};

// Guards against a first start that is not in the documented default state, or that accepts
// drops before the first-use message.
TEST_F(Window1OpeningTest, FirstStartWithoutPreferences)
{
    ASSERT_TRUE(QDir(home.path()).mkpath("Desktop"));
    open();
    const MainWindowControls& c = controls();
    EXPECT_EQ(modals.messages(), QStringList{Translation::dc_alert_firstUse()});
    EXPECT_EQ(Globals.type_Tampon, 1);
    EXPECT_FALSE(window().DataTF(6)->isHidden());
    EXPECT_EQ(c.SegmentedControl1->selectedIndex(), 0);
    EXPECT_EQ(c.SegmentedControl2->selectedIndex(), 2);
    EXPECT_EQ(c.TextField2->text(), "Piece ");
    EXPECT_EQ(Globals.prefixName, "Piece ");
    EXPECT_TRUE(c.TextField6->text().isEmpty());
    EXPECT_EQ(Globals.dest_folder, QDir(home.path()).filePath("Desktop"));
    EXPECT_EQ(c.Dest_Label->text(), "Desktop");
    EXPECT_TRUE(c.CB_add->isChecked());
    EXPECT_EQ(c.TextField1->text(), "1");
    EXPECT_FALSE(c.TextField1->isEnabled());
    EXPECT_FALSE(c.CB_increment->isEnabled());
    EXPECT_EQ(c.TextField3->text(), "0");
    EXPECT_EQ(c.TextField4->text(), "0");
    EXPECT_TRUE(window().acceptDrops());
    ASSERT_NE(listWindow(), nullptr);
    EXPECT_FALSE(listWindow()->isVisible());
    EXPECT_FALSE(window().EditListPieces()->isChecked());
}

// Guards against a start without a Desktop folder pointing the copies at a folder that is not there.
TEST_F(Window1OpeningTest, NoDesktopFolderLeavesNoDestination)
{
    open();
    EXPECT_TRUE(Globals.dest_folder.isEmpty());
    EXPECT_EQ(controls().Dest_Label->text(), "Select a destination folder");
}

struct PageOptionsAtOpening {
    const char* name;
    bool savedAllPages;
    bool allPagesEnabledIncrement;
    const char* list;
};

void PrintTo(const PageOptionsAtOpening& row, std::ostream* out)
{
    *out << row.name;
}

class OpeningPageOptionsTest : public Window1OpeningTest, public ::testing::WithParamInterface<PageOptionsAtOpening> {};

// Guards against an opening that sets the boxes without their handlers' consequences
// ("and incrementing" left disabled after a close with "All pages" on).
TEST_P(OpeningPageOptionsTest, SavedAllPagesComesBackWithItsConsequences)
{
    storePreferences([](StoredWindowValues&) {
        Globals.fl_allPages = GetParam().savedAllPages;
        Globals.fl_Increment = true;
    });
    open();
    const MainWindowControls& c = controls();
    EXPECT_EQ(c.CB_all_pages->isChecked(), GetParam().savedAllPages);
    EXPECT_EQ(Globals.fl_allPages, GetParam().savedAllPages);
    EXPECT_EQ(c.CB_increment->isEnabled(), GetParam().allPagesEnabledIncrement);
    EXPECT_TRUE(c.CB_increment->isChecked());
    EXPECT_FALSE(c.CB_que_pages->isChecked());
    EXPECT_EQ(c.TextField1->text(), GetParam().list);
    EXPECT_FALSE(c.TextField1->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Table, OpeningPageOptionsTest, ::testing::Values(
    PageOptionsAtOpening{"On", true, true, ""}, PageOptionsAtOpening{"Off", false, false, "1"}),
    RowName());

// Guards against stored settings that do not come back into the controls, and against stored
// values out of range reaching the stamps.
TEST_F(Window1OpeningTest, StoredSettingsComeBack)
{
    storePreferences([](StoredWindowValues& values) {
        values.lines = {"ME & OTHERS LLP", "Associated Lawyers", "Piece n°", "Page #i/#n", "five", "six"};
        values.sizes[0] = "24";
        Globals.type_Tampon = 2;
        Globals.fl_grand_rond_trans = false;
        Globals.NBCouleur = 7;
        Globals.Position = 3;
        Globals.postfixName = " (copy)";
        Globals.angleRot = 12.5;
    });
    open();
    const MainWindowControls& c = controls();
    EXPECT_EQ(window().DataTF(1)->text(), "ME & OTHERS LLP");
    EXPECT_EQ(window().DataTF(6)->text(), "six");
    EXPECT_TRUE(window().DataTF(6)->isHidden());
    EXPECT_EQ(window().SizeTF(0)->text(), "24");
    EXPECT_EQ(window().DataTF(4)->placeholderText(), "Page #i/#n");
    EXPECT_FALSE(c.CB_gd_rond->isChecked());
    EXPECT_EQ(c.CB_gd_rond->text(), "transparent");
    EXPECT_EQ(Globals.NBCouleur, 0);
    EXPECT_EQ(c.SegmentedControl1->selectedIndex(), 0);
    EXPECT_EQ(Globals.Position, 0);
    EXPECT_EQ(c.SegmentedControl2->selectedIndex(), 2);
    EXPECT_EQ(c.TextField6->text(), " (copy)");
    EXPECT_EQ(Globals.postfixName, " (copy)");
    EXPECT_EQ(c.TextField4->text(), "12.5");
    EXPECT_TRUE(window().DataTF(0)->text().isEmpty());
    EXPECT_TRUE(c.Label15->text().isEmpty());
}

// Guards against a block stamp that reopens framed: the frame is not kept from one run to the next.
TEST_F(Window1OpeningTest, BlockStampOpensUnframed)
{
    storePreferences([](StoredWindowValues&) {
        Globals.fl_grand_rond_trans = true;
        Globals.NBCouleur = -1;
    });
    open();
    EXPECT_FALSE(controls().CB_gd_rond->isChecked());
    EXPECT_FALSE(Globals.fl_withFrame);
    EXPECT_EQ(controls().CB_gd_rond->text(), "with frame");
    EXPECT_EQ(Globals.NBCouleur, 0);
}

// Guards against a list window that does not come back where and as the user left it.
TEST_F(Window1OpeningTest, ListWindowComesBackShownAtItsPlace)
{
    storePreferences([](StoredWindowValues& values) {
        values.listShown = true;
        values.listTop = 60;
        values.listLeft = 70;
        values.listHeight = 300;
        values.listWidth = 260;
    });
    open();
    ASSERT_NE(listWindow(), nullptr);
    EXPECT_TRUE(listWindow()->isVisible());
    EXPECT_EQ(listWindow()->geometry(), QRect(70, 60, 260, 300));
    EXPECT_TRUE(window().EditListPieces()->isChecked());
}

// Guards against a close that quits without saving, or saves what the window does not show.
TEST_F(Window1OpeningTest, ClosingSavesAndQuits)
{
    open();
    window().DataTF(2)->setText("Associated Lawyers");
    window().SizeTF(2)->setText("11");
    controls().CB_all_pages->setChecked(true);
    listWindow()->setGeometry(30, 40, 320, 340);
    listWindow()->show();
    window().close();
    EXPECT_EQ(quitRequests, 1);

    Globals = GlobalsState{};
    StoredWindowValues values;
    ASSERT_TRUE(PreferenceFile::read(values, false, [](const QString&) {}));
    EXPECT_EQ(values.lines[1], "Associated Lawyers");
    EXPECT_EQ(values.sizes[2], "11");
    EXPECT_TRUE(Globals.fl_allPages);
    EXPECT_EQ(Globals.prefixName, "Piece ");
    EXPECT_TRUE(values.listShown);
    EXPECT_EQ(QRect(values.listLeft, values.listTop, values.listWidth, values.listHeight), QRect(30, 40, 320, 340));
}

// Guards against a list window that was never on screen being stored at the corner where Qt
// keeps unshown windows, and then pinned there at every start.
TEST_F(Window1OpeningTest, NeverShownListWindowKeepsItsDefaultPlace)
{
    open();
    window().close();

    StoredWindowValues values;
    ASSERT_TRUE(PreferenceFile::read(values, false, [](const QString&) {}));
    EXPECT_FALSE(values.listShown);
    EXPECT_EQ(values.listHeight, 0);
    EXPECT_EQ(values.listWidth, 0);
}

}  // namespace
