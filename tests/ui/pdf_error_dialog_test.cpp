/*
 * Tests askAboutPdfError by letting a DialogAnswerer act as the user while the message box is
 * shown. The answerer's callback checks the box's icon and texts, records the button captions on
 * offer and presses one button or Escape. The test then compares the answer that askAboutPdfError
 * returns with the expected one. The second test repeats this under a French locale with Qt's
 * translations loaded.
 */
#include "ui/dialogs/pdf_error_dialog.h"

#include "app/qt_translation.h"
#include "support/dialog_answerer.h"
#include "support/qt_printers.h"
#include "support/scoped_locale.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Answer = UserServices::PdfErrorAnswer;

// The captions are sorted so that the comparison ignores the order in which the message box lays
// out its buttons.
QStringList buttonTexts(const QMessageBox& dialog)
{
    QStringList texts;
    for (const QAbstractButton* button : dialog.buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

// Returns the first button whose caption matches exactly, or null when none does.
QAbstractButton* buttonWithText(const QMessageBox& dialog, const QString& text)
{
    for (QAbstractButton* button : dialog.buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

}  // namespace

// Each button must give its own answer, Escape must cancel, and an error must not offer
// "Ignore warnings" (errors are never silenced).
TEST(PdfErrorDialog, EachButtonGivesItsAnswer)
{
    struct Case {
        const char* name;
        bool isWarning;
        QString press;  // a button's caption, or empty for the Escape key
        Answer expected;
    };
    // The Cancel caption comes from a throwaway message box's standard button, so the expected
    // caption follows whatever Qt translation is installed rather than a fixed English word.
    const QString cancelCaption = QMessageBox().addButton(QMessageBox::Cancel)->text();
    const Case cases[] = {
        {"warning, continue", true, QStringLiteral("Continue"), Answer::Continue},
        {"warning, ignore warnings", true, QStringLiteral("Ignore warnings"), Answer::IgnoreWarnings},
        {"warning, cancel", true, cancelCaption, Answer::Cancel},
        {"error, continue", false, QStringLiteral("Continue"), Answer::Continue},
        {"error, cancel", false, cancelCaption, Answer::Cancel},
        {"error, escape", false, QString(), Answer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList offered;
        DialogAnswerer answerer([&](QDialog* shown) {
            auto* dialog = qobject_cast<QMessageBox*>(shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->icon(), QMessageBox::Warning);
            EXPECT_EQ(dialog->text(), QStringLiteral("An error occurred while processing your PDF code."));
            EXPECT_EQ(dialog->informativeText(), QStringLiteral("-12: damaged xref"));
            // Recorded before the press, because the press closes the dialog.
            offered = buttonTexts(*dialog);
            // An empty press stands for Escape, which must give Cancel.
            if (c.press.isEmpty())
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                buttonWithText(*dialog, c.press)->click();
        });
        const Answer answer = askAboutPdfError(nullptr, c.isWarning, QStringLiteral("An error occurred while processing your PDF code."),
                                               QStringLiteral("-12: damaged xref"));
        EXPECT_EQ(answer, c.expected);
        // Continue and Cancel are always offered, and Ignore warnings only for a warning; the
        // error cases therefore expect the sorted list {Cancel, Continue}.
        QStringList expectedButtons{QStringLiteral("Continue"), cancelCaption};
        if (c.isWarning)
            expectedButtons << QStringLiteral("Ignore warnings");
        expectedButtons.sort();
        EXPECT_EQ(offered, expectedButtons);
    }
}

// Guards against Qt's own texts staying English in a French window: with the French interface
// the cancel button takes Qt's French caption, while the dialog's own texts stay fixed English.
TEST(PdfErrorDialog, FrenchInterfaceGivesQtsFrenchCancel)
{
    const ScopedLocale french(QLocale(QLocale::French, QLocale::France));
    // Declared after the locale, so it is destroyed before the locale is restored.
    const QtTranslation qtTexts;
    QString message;
    QStringList offered;
    DialogAnswerer answerer([&](QDialog* shown) {
        auto* dialog = qobject_cast<QMessageBox*>(shown);
        ASSERT_NE(dialog, nullptr);
        message = dialog->text();
        offered = buttonTexts(*dialog);
        // Found by its standard role rather than its caption, since that caption is translated
        // here.
        dialog->button(QMessageBox::Cancel)->click();
    });
    const QString warning = QStringLiteral("A warning occurred while processing your PDF code.");
    EXPECT_EQ(askAboutPdfError(nullptr, true, warning, QStringLiteral("7: xref repaired")), Answer::Cancel);
    EXPECT_EQ(message, warning);
    // Sorted, so "Annuler" comes before the two fixed English captions.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Annuler"), QStringLiteral("Continue"), QStringLiteral("Ignore warnings")}));
}
