/*
 * Shows a modal caution box for a PDF-layer problem and turns the button the user pressed into a
 * PdfErrorAnswer. Continue is the default button, Cancel answers Escape, and "Ignore warnings" is
 * added only when isWarning is set.
 */
#include "ui/dialogs/pdf_error_dialog.h"

#include <QMessageBox>
#include <QPushButton>

UserServices::PdfErrorAnswer askAboutPdfError(QWidget* parent, bool isWarning, const QString& message, const QString& explanation)
{
    QMessageBox dialog(QMessageBox::Warning, QString(), message, QMessageBox::NoButton, parent);
    dialog.setInformativeText(explanation);
    QPushButton* continueButton = dialog.addButton(QStringLiteral("Continue"), QMessageBox::AcceptRole);
    // For an error this stays null, so the IgnoreWarnings check below can never match.
    QPushButton* ignoreButton = isWarning ? dialog.addButton(QStringLiteral("Ignore warnings"), QMessageBox::ActionRole) : nullptr;
    QPushButton* cancelButton = dialog.addButton(QMessageBox::Cancel);
    dialog.setDefaultButton(continueButton);
    dialog.setEscapeButton(cancelButton);
    dialog.exec();

    // Escape reports the escape button, Cancel, here; any other result, including none, falls
    // through to Continue.
    const QAbstractButton* pressed = dialog.clickedButton();
    if (pressed == cancelButton)
        return UserServices::PdfErrorAnswer::Cancel;
    if (ignoreButton != nullptr && pressed == ignoreButton)
        return UserServices::PdfErrorAnswer::IgnoreWarnings;
    return UserServices::PdfErrorAnswer::Continue;
}
