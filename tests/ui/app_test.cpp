#include "app/app.h"

#include "app/application_icon.h"
#include "app/menu_bar1.h"
#include "core/globals.h"
#include "core/translation.h"
#include "main_window_fixture.h"
#include "support/dialog_answerer.h"
#include "support/fresh_globals.h"
#include "support/image_compare.h"
#include "ui/dialogs/options_inc.h"
#include "ui/dialogs/w_about.h"
#include "ui/dialogs/window_list.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AppTest : public FreshGlobals {};

QString describe(const QMenu* menu)
{
    QStringList items;
    for (const QAction* action : menu->actions()) {
        items.append(action->isSeparator() ? QStringLiteral("-")
                                           : action->objectName() + "=" + action->text() + " " + action->shortcut().toString());
    }
    return items.join(" | ");
}

// Guards against handlers that cannot find their items, or items with the wrong text, order or
// shortcut.
TEST_F(AppTest, MenuBarHasEveryItemUnderItsNameInOrder)
{
    const MenuBar1 bar;
    ASSERT_EQ(bar.actions().size(), 2);
    const QMenu* file = bar.actions()[0]->menu();
    const QMenu* edit = bar.actions()[1]->menu();
    EXPECT_EQ(file->title(), "File");
    EXPECT_EQ(describe(file), "FileOpen=Open... Ctrl+O | FileQuit=Quit Ctrl+Q");
    EXPECT_EQ(edit->title(), "Edit");
    EXPECT_EQ(describe(edit), "EditUndo=Undo Ctrl+Z | - | EditCut=Cut Ctrl+X | EditCopy=Copy Ctrl+C | "
                              "EditPaste=Paste Ctrl+V | EditClear=Delete  | - | EditListPieces=List of pieces  | - | "
                              "MAbout=About... ");
    EXPECT_TRUE(bar.item("EditListPieces")->isCheckable());
    EXPECT_FALSE(bar.item("EditListPieces")->isChecked());
    EXPECT_EQ(bar.item("MAbout")->menuRole(), QAction::AboutRole);
    EXPECT_EQ(bar.item("FileQuit")->menuRole(), QAction::QuitRole);
    EXPECT_EQ(bar.item("NoSuchItem"), nullptr);
}

// Guards against Edit > Delete erasing lines of the read-only list of pieces.
TEST_F(AppTest, DeleteLeavesTheReadOnlyListAlone)
{
    App app;
    Window_list list(nullptr);
    list.show();
    QApplication::setActiveWindow(&list);
    Globals.list_pieces = QStringLiteral("Piece 1 - a\n");
    list.TextArea1()->setPlainText(Globals.list_pieces);
    list.TextArea1()->setFocus();
    list.TextArea1()->selectAll();
    ASSERT_EQ(QApplication::focusWidget(), list.TextArea1());

    app.menuBar()->item("EditClear")->trigger();

    EXPECT_EQ(list.TextArea1()->toPlainText(), QStringLiteral("Piece 1 - a\n"));
}

// Guards against the list window and its check mark getting out of step through the menu.
TEST_F(AppTest, ListOfPiecesTogglesTheWindowAndItsMark)
{
    App app;
    app.addMenuHandlers();
    QAction* mark = app.menuBar()->item("EditListPieces");
    Window_list list(mark);
    Globals.mWindow_List = &list;
    mark->trigger();
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(mark->isChecked());
    mark->trigger();
    EXPECT_FALSE(list.isVisible());
    EXPECT_FALSE(mark->isChecked());
    Globals.mWindow_List = nullptr;
    EXPECT_TRUE(app._EditListPieces_Action()) << "no list window: nothing changes";
    EXPECT_FALSE(mark->isChecked());
}

// Guards against an About command that returns before its window is closed.
TEST_F(AppTest, AboutIsShownModally)
{
    const DialogAnswerer dialogs;
    App app;
    app.addMenuHandlers();
    app.menuBar()->item("MAbout")->trigger();
    EXPECT_EQ(dialogs.dialogsAnswered(), 1);
}

// Guards against a quit that closes the list window before the main window has saved it.
TEST_F(AppTest, QuitClosesTheMainWindowFirst)
{
    App app;
    app.addMenuHandlers();
    QMainWindow mainWindow;
    mainWindow.setMenuBar(app.menuBar());
    Window_list list(app.menuBar()->item("EditListPieces"));
    for (bool systemRequest : {false, true}) {
        mainWindow.show();
        list.show();
        if (systemRequest) {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        } else {
            app.menuBar()->item("FileQuit")->trigger();
        }
        EXPECT_FALSE(mainWindow.isVisible());
        EXPECT_TRUE(list.isVisible());
    }
}

// Guards against losing the list of pieces at quit, or replacing the clipboard with nothing.
TEST_F(AppTest, ClosingPutsTheListOnTheClipboard)
{
    const DialogAnswerer messages;
    App app;
    QGuiApplication::clipboard()->setText("kept");
    app.Event_Close();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_TRUE(messages.messages().isEmpty());

    Globals.list_pieces = "Piece 1 - a\nPiece 2 - b\n";
    app.Event_Close();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Piece 1 - a\nPiece 2 - b\n");
    EXPECT_EQ(messages.messages(), QStringList{Translation::dc_list_copied()});
}

// An icon theme named "decoy", made the current theme, whose "ombrelo" icon is a plain red square
// in each size: what an installed older copy of the program, or a user's theme, would offer.
class ApplicationIconTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QDir theme(m_themes.filePath(QStringLiteral("decoy")));
        QStringList folders;
        QString sections;
        for (const int size : {16, 48, 256}) {
            const QString folder = QStringLiteral("%1x%1/apps").arg(size);
            folders.append(folder);
            sections += QStringLiteral("[%1]\nSize=%2\nType=Fixed\n").arg(folder).arg(size);
            QImage red(size, size, QImage::Format_ARGB32);
            red.fill(Qt::red);
            ASSERT_TRUE(theme.mkpath(folder) && red.save(theme.filePath(folder + QStringLiteral("/ombrelo.png"))));
        }
        QFile index(theme.filePath(QStringLiteral("index.theme")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(QStringLiteral("[Icon Theme]\nName=decoy\nDirectories=%1\n%2").arg(folders.join(u','), sections).toUtf8());
        index.close();
        QIcon::setThemeSearchPaths({m_themes.path()});
        QIcon::setThemeName(QStringLiteral("decoy"));
    }

    void TearDown() override
    {
        QApplication::setWindowIcon(QIcon());
        QIcon::setThemeName(m_themeName);
        QIcon::setThemeSearchPaths(m_themeSearchPaths);
        MainWindowTest::TearDown();
    }

private:
    QTemporaryDir m_themes;
    const QString m_themeName = QIcon::themeName();
    const QStringList m_themeSearchPaths = QIcon::themeSearchPaths();
};

// Guards against windows that a task bar shows with a generic icon, or with the picture of
// another version: the icon given to the application at start must be the build's own, the
// desktop entry's picture in each size drawn, whatever the icon theme offers, and reach every
// window. Alike within a step of rounding: the pixmap holds the picture premultiplied.
TEST_F(ApplicationIconTest, EveryWindowShowsTheDesktopEntrysPicture)
{
    ASSERT_FALSE(QIcon::fromTheme(QStringLiteral("ombrelo")).isNull()) << "the decoy theme is not in use";
    QApplication::setWindowIcon(applicationIcon());
    open();
    WAbout about;
    Options_Inc options;
    const QDir pictures(QStringLiteral(OMBRELO_SOURCE_DIR "/desktop/icons"));
    const QStringList sizes = pictures.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(sizes.isEmpty());
    for (const QWidget* shown : {static_cast<QWidget*>(&window()), qobject_cast<QWidget*>(Globals.mWindow_List.data()),
                                 static_cast<QWidget*>(&about), static_cast<QWidget*>(&options)}) {
        ASSERT_NE(shown, nullptr);
        SCOPED_TRACE(shown->metaObject()->className());
        const QIcon icon = shown->windowIcon();
        ASSERT_FALSE(icon.isNull());
        for (const QString& size : sizes) {
            SCOPED_TRACE(size.toStdString());
            const QImage entryPicture(pictures.filePath(size + QStringLiteral("/ombrelo.png")));
            ASSERT_FALSE(entryPicture.isNull());
            EXPECT_TRUE(imagesAlike(icon.pixmap(entryPicture.size()).toImage(), entryPicture, 1));
        }
    }
}

}  // namespace
