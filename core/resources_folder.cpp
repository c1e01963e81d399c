#include "core/resources_folder.h"

#include <QCoreApplication>
#include <QDir>

QString resourcesFolder()
{
    const QDir appDir(QCoreApplication::applicationDirPath());
    for (const char* candidate : {"resources", "../resources", "../share/ombrelo"}) {
        if (appDir.exists(QLatin1String(candidate)))
            return QDir::cleanPath(appDir.filePath(QLatin1String(candidate)));
    }
    return {};
}
