#include "engine/copy_names.h"

#include "core/globals.h"
#include "engine/output_names.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A name is taken when a file or a link stands under it. A link counts even when it leads
// nowhere: writing the copy "to" it would write through it, to a file outside the folder.
bool isTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool isOneOf(const QString& path, const QStringList& files)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    for (const QString& file : files) {
        if (QFileInfo(file).canonicalFilePath() == canonical)
            return true;
    }
    return false;
}

// name with " (k)" before its four-character extension (".pdf"), or at its end without one.
QString numberedName(const QString& name, int k)
{
    const bool hasExtension = name.size() >= 4 && name.at(name.size() - 4) == u'.';
    const qsizetype baseLength = hasExtension ? name.size() - 4 : name.size();
    return name.left(baseLength) + QStringLiteral(" (%1)").arg(k) + name.mid(baseLength);
}

// A typed number, prefix or suffix may hold "/", which a file name cannot: left as it is, it
// would put the copy into another folder (or outside the destination with "../").
QString asFileName(QString name)
{
    return name.replace(u'/', u'-').replace(QChar(u'\0'), u'-');
}

}  // namespace

QString copyNameFor(const QString& sourcePath, const QString& number, const QDir& destFolder,
                    const QStringList& protectedFiles)
{
    const QString sourceName = QFileInfo(sourcePath).fileName();
    const QString newName = asFileName(do_NewName(sourceName, number));
    QString name = Globals.fl_change_nom ? newName : sourceName;
    if (isTaken(destFolder.filePath(name)))
        name = newName;
    const QString path = destFolder.filePath(name);
    if (!isOneOf(path, protectedFiles) && !QFileInfo(path).isSymLink())
        return name;
    int k = 2;
    while (isTaken(destFolder.filePath(numberedName(name, k))))
        ++k;
    return numberedName(name, k);
}

QString renameCopy(const QDir& folder, const QString& currentName, const QString& wantedName)
{
    const QString newName = asFileName(wantedName);
    if (newName == currentName || isTaken(folder.filePath(newName)))
        return currentName;
    return QFile::rename(folder.filePath(currentName), folder.filePath(newName)) ? newName : currentName;
}
