#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the main window takes from the application and asks of the desktop: the document type
// it accepts, the folder and file dialogs, the default viewer and the request to quit. system()
// gives the desktop's own dialogs and viewer; tests replace them, so that nothing opens on the
// screen and the test program does not quit.
struct WindowEnvironment {
    // The MIME type name of the documents accepted in a drop and in the open dialog.
    QString documentType;
    // The choose-folder dialog, opened at startFolder: the folder's path, empty when the user
    // cancels.
    std::function<QString(QWidget* parent, const QString& startFolder)> chooseFolder;
    // The open-file dialog showing files of the MIME type: the file's path, empty on cancel.
    std::function<QString(QWidget* parent, const QString& mimeType)> chooseFile;
    // Opens a file in the system's default application for it.
    std::function<void(const QString& path)> openInViewer;
    // Asks the application to quit with exit status 0.
    std::function<void()> quitApplication;

    static WindowEnvironment system(const QString& documentType);
};
