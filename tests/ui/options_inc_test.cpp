#include "ui/dialogs/options_inc.h"

#include "core/globals.h"
#include "core/translation.h"
#include "support/dialog_answerer.h"
#include "support/fresh_globals.h"
#include "support/qt_printers.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using OptionsIncTest = FreshGlobals;

// Which of the three buttons is selected; -1 for none.
int selectedIndex(const Options_Inc& dialog)
{
    for (int index = 0; index < 3; ++index) {
        if (dialog.inc_RButton(index)->isChecked())
            return index;
    }
    return -1;
}

}  // namespace

// The dialog must open on the stored option, and on none for a value it does not know,
// without changing that value.
TEST_F(OptionsIncTest, OpensWithTheStoredOptionSelected)
{
    for (const int stored : {0, 1, 2, 5, -1}) {
        SCOPED_TRACE(stored);
        Globals.option_Inc = stored;
        Options_Inc dialog;
        EXPECT_EQ(selectedIndex(dialog), stored >= 0 && stored <= 2 ? stored : -1);
        EXPECT_EQ(Globals.option_Inc, stored);
    }
}

// The dialog's texts and frame: a wrong example column or a close box would mislead the user.
TEST_F(OptionsIncTest, ShowsItsTextsInAFixedDialogWithoutCloseBox)
{
    Options_Inc dialog;
    EXPECT_EQ(dialog.windowTitle(), Translation::dc_inc_Options());
    EXPECT_EQ(dialog.size(), QSize(560, 372));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(dialog.inc_RButton(1)->text(), Translation::dc_automatic());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("B-1 -> C-1  -  6.c -> 7.a"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label6"))->text(), Translation::dc_automatic() + u'*');
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label9"))->text(), Translation::dc_explain_auto2());
    EXPECT_TRUE(dialog.PushButton1()->isDefault());
}

// A click must store its option at once (there is no Cancel), the last click winning.
TEST_F(OptionsIncTest, EveryClickStoresItsOptionAtOnce)
{
    Options_Inc dialog;
    dialog.show();
    QTest::mouseClick(dialog.inc_RButton(2), Qt::LeftButton);
    EXPECT_EQ(Globals.option_Inc, 2);
    QTest::mouseClick(dialog.inc_RButton(0), Qt::LeftButton);
    EXPECT_EQ(Globals.option_Inc, 0);
}

// Shown modally as the main window does: the choice made in the dialog outlives it, and the
// next opening shows it.
TEST_F(OptionsIncTest, ModalChoiceStaysAfterOk)
{
    {
        Options_Inc dialog;
        DialogAnswerer answerer([](QDialog* shown) {
            auto* options = qobject_cast<Options_Inc*>(shown);
            ASSERT_NE(options, nullptr);
            QTest::mouseClick(options->inc_RButton(2), Qt::LeftButton);
            QTest::keyClick(options, Qt::Key_Return);
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(answerer.dialogsAnswered(), 1);
    }
    EXPECT_EQ(Globals.option_Inc, 2);
    Options_Inc nextOpening;
    EXPECT_EQ(selectedIndex(nextOpening), 2);
}
