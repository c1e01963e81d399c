/*
 * Builds the program's icon from the first source that yields pictures, trying the resources
 * folder's icons, then the hicolor tree beside the executable, then the icon theme by name.
 */
#include "app/application_icon.h"

#include "core/resources_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString iconName = QStringLiteral("ombrelo");

// The pictures of the folder's <size>/<nameInSize>, for each size found there.
QIcon iconOfFolder(const QString& folder, const QString& nameInSize)
{
    QIcon icon;
    const QDir sizes(folder);
    // Subfolder names are not checked: any directory that holds the picture contributes one file,
    // whatever it is called.
    for (const QString& size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = sizes.filePath(size + QStringLiteral("/") + nameInSize);
        if (QFile::exists(file)) {
            icon.addFile(file);
            qCDebug(resourcesLog).noquote() << "icon loaded:" << file;
        }
    }
    return icon;
}

}  // namespace

QIcon applicationIcon()
{
    const QString resources = resourcesFolder();
    if (!resources.isEmpty()) {
        const QIcon built = iconOfFolder(resources + QStringLiteral("/icons"), iconName + QStringLiteral(".png"));
        // A resources folder with no pictures in it also falls through to the installed tree.
        if (!built.isNull())
            return built;
    }
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/icons/hicolor");
    const QIcon own = iconOfFolder(QDir::cleanPath(installed), QStringLiteral("apps/") + iconName + QStringLiteral(".png"));
    return own.isNull() ? QIcon::fromTheme(iconName) : own;
}
