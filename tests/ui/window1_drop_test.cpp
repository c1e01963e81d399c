#include "main_window_fixture.h"

#include "core/globals.h"
#include "core/translation.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Window1DropTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        open();
        modals.clear();
    }

    QTemporaryDir destination;
};

// Guards against a cancelled chooser keeping the destination chosen before.
TEST_F(Window1DropTest, CancellingTheChooserDropsTheDestination)
{
    folderAnswers = {destination.path()};
    window().do_choose_Folder();
    EXPECT_EQ(Globals.dest_folder, destination.path());
    EXPECT_EQ(controls().Dest_Label->text(), QDir(destination.path()).dirName());

    folderAnswers.clear();
    window().do_choose_Folder();
    EXPECT_TRUE(Globals.dest_folder.isEmpty());
    EXPECT_EQ(controls().Dest_Label->text(), Translation::dc_select_folder());
    EXPECT_TRUE(modals.messages().isEmpty());
}

// Guards against an unwritable choice accepted as the destination, or the chooser giving up
// after it instead of asking again.
TEST_F(Window1DropTest, UnwritableChoiceAsksAgain)
{
    const QString notAFolder = QDir(destination.path()).filePath("a file");
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    folderAnswers = {notAFolder, QDir(destination.path()).filePath("gone"), destination.path()};
    window().do_choose_Folder();
    EXPECT_EQ(folderQuestions, 3);
    EXPECT_EQ(modals.messages(), QStringList(2, Translation::dc_chooseAnotherFolder()));
    EXPECT_EQ(Globals.dest_folder, destination.path());
}

// Guards against the Destination button and File > Open doing anything when their dialogs are
// cancelled.
TEST_F(Window1DropTest, CancelledDialogsChangeNothing)
{
    Globals.dest_folder = destination.path();
    window().DataTF(0)->setText("7");
    window().menuBar()->findChild<QAction*>("FileOpen")->trigger();
    EXPECT_EQ(window().DataTF(0)->text(), "7");
    EXPECT_EQ(controls().Label10->text(), Translation::dc_instructions());
    EXPECT_TRUE(Globals.list_pieces.isEmpty());
    EXPECT_TRUE(openedInViewer.isEmpty());
}

}  // namespace
