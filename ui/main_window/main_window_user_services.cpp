/*
 * Carries the stamping job's requests to the user over the main window: message boxes titled with
 * the window's title, the environment's folder chooser and viewer, and the PDF error dialog. The
 * folder choice loops until it gets a writable folder or a cancel, and writes the outcome to the
 * controls through showDestination.
 */
#include "ui/main_window/main_window_user_services.h"

#include "core/globals.h"
#include "core/translation.h"
#include "ui/dialogs/pdf_error_dialog.h"
#include "ui/main_window/main_window_controls.h"
#include "ui/main_window/window_environment.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

MainWindowUserServices::MainWindowUserServices(QWidget* window, const WindowEnvironment& environment,
                                               const MainWindowControls& controls)
    : m_window(window)
    , m_environment(environment)
    , m_controls(controls)
{
}

void MainWindowUserServices::showMessage(const QString& text)
{
    QMessageBox::information(m_window, m_window->windowTitle(), text);
}

QString MainWindowUserServices::chooseDestinationFolder()
{
    // At the destination when one is set, else at home: the program's current folder means
    // nothing to the user.
    const QString startFolder = Globals.dest_folder.isEmpty() ? QDir::homePath() : Globals.dest_folder;
    for (;;) {
        const QString chosen = m_environment.chooseFolder(m_window, startFolder);
        const QFileInfo folder(chosen);
        // A cancel comes back as an empty string; isDir and isWritable then rule out a plain file
        // or a read-only folder.
        if (!chosen.isEmpty() && folder.isDir() && folder.isWritable()) {
            showDestination(m_controls, chosen);
            return chosen;
        }
        // Neither a cancel nor an unwritable folder leaves a destination behind.
        QApplication::beep();
        QApplication::beep();
        showDestination(m_controls, QString());
        // Only a cancel returns here, with an empty string. An unwritable folder falls through to
        // the message, and the loop asks again from the same start folder, which is computed once
        // before it.
        if (chosen.isEmpty())
            return QString();
        showMessage(Translation::dc_chooseAnotherFolder());
    }
}

void MainWindowUserServices::openInDefaultViewer(const QString& path)
{
    m_environment.openInViewer(path);
}

UserServices::PdfErrorAnswer MainWindowUserServices::askAboutPdfError(bool isWarning, const QString& message,
                                                                      const QString& explanation)
{
    // The leading :: calls the free function of the same name rather than this member.
    return ::askAboutPdfError(m_window, isWarning, message, explanation);
}
