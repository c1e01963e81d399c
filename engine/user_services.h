#pragma once

#include <QString>

// What the stamping job asks of the person at the computer. The main window answers with
// message boxes, the folder dialog, the default viewer and the PDF error dialog; tests and the
// driver answer without a person.
class UserServices {
public:
    // The buttons of the PDF error dialog.
    enum class PdfErrorAnswer { Continue, IgnoreWarnings, Cancel };

    virtual ~UserServices() = default;

    // A modal message box with an OK button.
    virtual void showMessage(const QString& text) = 0;
    // The folder chooser: asks until a writable folder is chosen or the user cancels. The
    // chosen folder's path, empty on cancel.
    virtual QString chooseDestinationFolder() = 0;
    // Opens a written copy in the system's default viewer.
    virtual void openInDefaultViewer(const QString& path) = 0;
    // The caution dialog about a PDF error or warning: message is "An error occurred ..." or
    // "A warning occurred ...", explanation the error number, ": " and the library's message.
    // "Ignore warnings" is offered for warnings only.
    virtual PdfErrorAnswer askAboutPdfError(bool isWarning, const QString& message, const QString& explanation) = 0;
};
