// The two ways into the stamping job (a drop of PDF files, File > Open of one file) and the
// choice of the destination folder.

#include "ui/main_window/window1.h"

#include "core/globals.h"
#include "core/translation.h"
#include "engine/document_type.h"
#include "engine/stamping_job.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace {

// The dropped items as the stamping job takes them: a local path per item, an empty path for
// an item that is not a local file.
QStringList droppedPaths(const QMimeData* data)
{
    QStringList paths;
    for (const QUrl& url : data->urls())
        paths.append(url.isLocalFile() ? url.toLocalFile() : QString());
    return paths;
}

// The folder's name as the file manager shows it; the whole path for a root.
QString displayName(const QString& folder)
{
    const QString name = QDir(folder).dirName();
    return name.isEmpty() ? QDir::toNativeSeparators(folder) : name;
}

}  // namespace

// A drag is accepted when it brings at least one document of the accepted type (by its name);
// the stamping job skips the other items.
bool Window1::holdsAcceptedDocument(const QMimeData* data) const
{
    const QStringList paths = droppedPaths(data);
    return std::any_of(paths.begin(), paths.end(),
                       [&](const QString& path) { return isFileOfType(path, m_environment.documentType); });
}

void Window1::dragEnterEvent(QDragEnterEvent* event)
{
    if (holdsAcceptedDocument(event->mimeData()))
        event->acceptProposedAction();
}

void Window1::dragMoveEvent(QDragMoveEvent* event)
{
    if (holdsAcceptedDocument(event->mimeData()))
        event->acceptProposedAction();
}

void Window1::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    numberFiles(droppedPaths(event->mimeData()));
}

bool Window1::_FileOpen_Action()
{
    const QString file = m_environment.chooseFile(this, m_environment.documentType);
    if (!file.isEmpty())
        numberFiles({file});
    return true;
}

void Window1::numberFiles(const QStringList& files)
{
    do_Number_pdf_file(files, *this, *this);
}

void Window1::DestinationButton_Action()
{
    do_choose_Folder();
}

void Window1::do_choose_Folder()
{
    for (;;) {
        const QString chosen = m_environment.chooseFolder(this);
        const QFileInfo folder(chosen);
        if (!chosen.isEmpty() && folder.isDir() && folder.isWritable()) {
            Globals.dest_folder = chosen;
            showDestination();
            return;
        }
        // Neither a cancel nor an unwritable folder leaves a destination behind.
        Globals.dest_folder.clear();
        QApplication::beep();
        QApplication::beep();
        showDestination();
        if (chosen.isEmpty())
            return;
        showMessage(Translation::dc_chooseAnotherFolder());
    }
}

void Window1::showDestination()
{
    m_controls.Dest_Label->setText(Globals.dest_folder.isEmpty() ? Translation::dc_select_folder()
                                                                 : displayName(Globals.dest_folder));
}
