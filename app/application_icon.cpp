#include "app/application_icon.h"

#include "core/resources_folder.h"

#include <QDir>

namespace {

const QString iconName = QStringLiteral("ombrelo");

QIcon iconOfTheResourcesFolder()
{
    const QString folder = resourcesFolder();
    if (folder.isEmpty())
        return {};
    QIcon icon;
    const QDir icons(folder + QStringLiteral("/icons"));
    for (const QString& size : icons.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = icons.filePath(size + QStringLiteral("/") + iconName + QStringLiteral(".png"));
        if (QFile::exists(file))
            icon.addFile(file);
    }
    return icon;
}

}  // namespace

QIcon applicationIcon()
{
    const QIcon own = iconOfTheResourcesFolder();
    return own.isNull() ? QIcon::fromTheme(iconName) : own;
}
