/*
 * Tries three paths relative to the executable's folder in order and returns the first that
 * exists, cleaned; empty when none does.
 */
#include "core/resources_folder.h"

#include <QCoreApplication>
#include <QDir>

Q_LOGGING_CATEGORY(resourcesLog, "ombrelo.resources", QtInfoMsg)

QString resourcesFolder()
{
    const QDir appDir(QCoreApplication::applicationDirPath());
    for (const char* candidate : {"resources", "../resources", "../share/ombrelo"}) {
        if (appDir.exists(QLatin1String(candidate)))
            return QDir::cleanPath(appDir.filePath(QLatin1String(candidate)));
    }
    return {};
}
