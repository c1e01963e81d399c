#include "ui/dialogs/window_list.h"

#include "core/globals.h"
#include "core/translation.h"
#include "support/dialog_answerer.h"
#include "support/fresh_globals.h"
#include "support/qt_printers.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class WindowListTest : public FreshGlobals {
protected:
    void TearDown() override
    {
        Window_list::setApplicationQuitting(false);
        FreshGlobals::TearDown();
    }

    QAction m_listMenuItem{QStringLiteral("List of pieces")};
};

}  // namespace

// A list window that starts shown, without its list, or resizable below its minimum would
// not be the window the main window restores.
TEST_F(WindowListTest, StartsHiddenWithTheListAndItsAttributes)
{
    Globals.list_pieces = QStringLiteral("Piece 1 - a\n");
    Window_list window(&m_listMenuItem);

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), Translation::dc_list_pieces());
    EXPECT_EQ(window.windowType(), Qt::Tool);
    EXPECT_EQ(window.size(), QSize(300, 400));
    EXPECT_TRUE(window.TextArea1()->isReadOnly());
    EXPECT_EQ(window.TextArea1()->toPlainText(), Globals.list_pieces);
    EXPECT_EQ(window.PushButton1()->text(), Translation::dc_reset_list());
    window.resize(100, 100);
    EXPECT_EQ(window.size(), QSize(200, 250));
}

// The text area must grow with the window and the button stay in the lower-right corner.
TEST_F(WindowListTest, ResizingKeepsTheMarginsAndTheButtonInItsCorner)
{
    Window_list window(&m_listMenuItem);
    window.show();
    EXPECT_EQ(window.TextArea1()->geometry(), QRect(10, 10, 280, 348));
    EXPECT_EQ(window.PushButton1()->geometry(), QRect(190, 370, 100, 20));

    window.resize(500, 600);
    QApplication::processEvents();
    EXPECT_EQ(window.TextArea1()->geometry(), QRect(10, 10, 480, 548));
    EXPECT_EQ(window.PushButton1()->geometry(), QRect(390, 570, 100, 20));
}

// Pieces stamped while the window was in the background must show when it comes to the front.
TEST_F(WindowListTest, ActivationShowsTheCurrentList)
{
    Window_list window(&m_listMenuItem);
    Globals.list_pieces = QStringLiteral("Piece 1 - a\nPiece 2 - b\n");
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activation);
    EXPECT_EQ(window.TextArea1()->toPlainText(), Globals.list_pieces);
}

// The reset must ask first, keep everything on Cancel, and ask nothing about an empty list.
TEST_F(WindowListTest, ResetAsksAndEmptiesOnlyOnOk)
{
    struct Case {
        const char* name;
        QString list;
        QMessageBox::StandardButton answer;
        bool asked;
        QString listAfter;
    };
    const QString list = QStringLiteral("Piece 1 - a\n");
    const Case cases[] = {
        {"empty list", QString(), QMessageBox::Ok, false, QString()},
        {"cancel", list, QMessageBox::Cancel, true, list},
        {"ok", list, QMessageBox::Ok, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Globals.list_pieces = c.list;
        Window_list window(&m_listMenuItem);
        window.show();
        QMessageBox* confirmation = nullptr;
        DialogAnswerer answerer([&](QDialog* dialog) {
            confirmation = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(confirmation, nullptr);
            EXPECT_EQ(confirmation->icon(), QMessageBox::Critical);
            EXPECT_TRUE(confirmation->windowTitle().isEmpty());
            EXPECT_EQ(confirmation->text(), Translation::dc_MsgRAZList());
            EXPECT_EQ(confirmation->defaultButton(), confirmation->button(QMessageBox::Ok));
            confirmation->button(c.answer)->click();
        });
        window.PushButton1()->click();
        QApplication::processEvents();

        EXPECT_EQ(answerer.dialogsAnswered(), c.asked ? 1 : 0);
        EXPECT_EQ(Globals.list_pieces, c.listAfter);
        EXPECT_EQ(window.TextArea1()->toPlainText(), c.listAfter);
    }
}

// Outside quitting, the close box must only hide the window and clear the menu's check mark;
// while quitting it must really close and leave the mark for the preference file.
TEST_F(WindowListTest, CloseBoxHidesUnlessTheApplicationQuits)
{
    Window_list window(&m_listMenuItem);
    m_listMenuItem.setCheckable(true);
    m_listMenuItem.setChecked(true);
    window.show();

    EXPECT_FALSE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(m_listMenuItem.isChecked());

    m_listMenuItem.setChecked(true);
    window.show();
    Window_list::setApplicationQuitting(true);
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(m_listMenuItem.isChecked());
}

// A list window made without a menu item must still hide on its close box.
TEST_F(WindowListTest, CloseBoxWithoutAMenuItem)
{
    Window_list window(nullptr);
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_FALSE(window.isVisible());
}
