#include "engine/copy_names.h"

#include "core/globals.h"
#include "engine/output_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

// A name is taken when a file, a folder or a link stands under it. A link counts even when it
// leads nowhere: writing the copy "to" it would write through it, to a file outside the folder.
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

// Whether a copy may be written, or renamed, to path: nothing stands there, or a plain file
// that is none of protectedFiles.
bool mayReplace(const QString& path, const QStringList& protectedFiles)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return false;
    return !info.exists() || (info.isFile() && !isOneOf(path, protectedFiles));
}

// name with " (k)" before its four-character extension (".pdf"), or at its end without one.
QString numberedName(const QString& name, int k)
{
    const bool hasExtension = name.size() >= 4 && name.at(name.size() - 4) == u'.';
    const qsizetype baseLength = hasExtension ? name.size() - 4 : name.size();
    return name.left(baseLength) + QStringLiteral(" (%1)").arg(k) + name.mid(baseLength);
}

// name when the copy may go there, otherwise the first numbered name under which nothing
// stands.
QString usableName(const QString& folder, const QString& name, const QStringList& protectedFiles)
{
    if (mayReplace(childPath(folder, name), protectedFiles))
        return name;
    int k = 2;
    while (isTaken(childPath(folder, numberedName(name, k))))
        ++k;
    return numberedName(name, k);
}

// A typed number, prefix or suffix may hold "/", which a file name cannot: left as it is, it
// would put the copy into another folder (or outside the destination with "../").
QString asFileName(QString name)
{
    return name.replace(u'/', u'-').replace(QDir::separator(), u'-').replace(QChar(u'\0'), u'-');
}

std::filesystem::path onDisk(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

}  // namespace

QString destinationFolderPath(const QString& folder)
{
    const QString onDiskFolder = folder.startsWith(u':') ? QStringLiteral("./") + folder : folder;
    return QDir::cleanPath(QFileInfo(onDiskFolder).absoluteFilePath());
}

QString childPath(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name == u'.' || name == QLatin1String(".."))
        return QString();
    const QString path = folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
    const QFileInfo built(path);
    if (path.startsWith(u':') || !built.isAbsolute() || built.fileName() != name || built.path() != folder)
        return QString();
    return path;
}

QString copyNameFor(const QString& sourcePath, const QString& number, const QString& folder,
                    const QStringList& protectedFiles)
{
    const QString sourceName = QFileInfo(sourcePath).fileName();
    const QString newName = asFileName(do_NewName(sourceName, number));
    QString name = Globals.fl_change_nom ? newName : sourceName;
    if (isTaken(childPath(folder, name)))
        name = newName;
    return usableName(folder, name, protectedFiles);
}

QString renameCopy(const QString& folder, const QString& currentName, const QString& wantedName,
                   const QStringList& protectedFiles)
{
    const QString newName = usableName(folder, asFileName(wantedName), protectedFiles);
    const QString from = childPath(folder, currentName);
    const QString to = childPath(folder, newName);
    if (newName == currentName || from.isEmpty() || to.isEmpty())
        return currentName;
    // One rename(2) that replaces a file of the new name: the copy is never absent, and a link
    // that appeared under the name since it was checked is replaced, not followed.
    std::error_code error;
    std::filesystem::rename(onDisk(from), onDisk(to), error);
    return error ? currentName : newName;
}
