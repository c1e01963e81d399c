// The two ways into the stamping job (a drop of PDF files, File > Open of one file) and the
// choice of the destination folder.

#include "ui/main_window/window1.h"

#include "core/globals.h"
#include "engine/document_type.h"
#include "engine/stamping_job.h"

#include <QDragEnterEvent>
#include <QDropEvent>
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
    do_Number_pdf_file(files, m_stampForm, m_userServices);
}

void Window1::DestinationButton_Action()
{
    do_choose_Folder();
}

void Window1::do_choose_Folder()
{
    Globals.dest_folder = m_userServices.chooseDestinationFolder();
}
