/*
 * Judges a file's type by its name alone through Qt's MIME database, accepting types that inherit
 * the asked one.
 */
#include "engine/document_type.h"

#include <QFileInfo>
#include <QMimeDatabase>

bool isFileOfType(const QString& path, const QString& typeName)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return false;
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).inherits(typeName);
}
