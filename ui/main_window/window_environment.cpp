/*
 * Fills a WindowEnvironment with the desktop's own services: Qt's file and folder dialogs, the
 * default viewer through QDesktopServices, and quitting the event loop. Each member is a lambda
 * that captures nothing, so the environment can be copied and kept by the window.
 */
#include "ui/main_window/window_environment.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

WindowEnvironment WindowEnvironment::system(const QString& documentType)
{
    WindowEnvironment environment;
    environment.documentType = documentType;
    environment.chooseFolder = [](QWidget* parent, const QString& startFolder) {
        // Returns an empty string when the user cancels the dialog.
        return QFileDialog::getExistingDirectory(parent, QString(), startFolder);
    };
    environment.chooseFile = [](QWidget* parent, const QString& mimeType) {
        QFileDialog dialog(parent);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setMimeTypeFilters({mimeType});
        // A cancelled dialog, or an accepted one with nothing selected, gives an empty path, which
        // callers take as no choice.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
    environment.openInViewer = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    // Exit status 0 ends the event loop once control returns to it, not at once.
    environment.quitApplication = [] { QCoreApplication::exit(0); };
    return environment;
}
