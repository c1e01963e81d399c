// The names of the copies: whatever the source's name, the number, the prefix and the suffix
// (a sender chooses the first, a user types the others), the copy is written and renamed
// inside the destination folder, and the list of pieces keeps one line per name.

#include "fuzz_input.h"

#include "core/globals.h"
#include "engine/copy_names.h"
#include "engine/document_numbering.h"
#include "engine/output_names.h"

#include <QDir>
#include <QFile>

namespace {

// Writes an empty file under name as the job writes a copy, and checks that it is a file of
// folder. A name that the job would refuse, or that the file system refuses, is not a copy.
void checkWritesIntoFolder(const QString& folder, const QString& name)
{
    const QString path = childPath(folder, name);
    if (path.isEmpty())
        return;
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly))
        return;
    copy.close();
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (files != QStringList{name})
        finding("a copy written outside the destination folder, or under another name");
    QFile::remove(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses "keep names"; then, one a line: prefix, suffix, number, last
    // number stamped, and the source's name (the rest, line ends included).
    Globals.fl_change_nom = data[0] & 1;
    const QStringList fields = fieldsOf(textOf(data + 1, size - 1), 5);
    Globals.prefixName = fields[0];
    Globals.postfixName = fields[1];
    const QString& number = fields[2];
    const QString& lastNumber = fields[3];
    // A file's name holds any character but "/" (taken as a folder of the source's path
    // below) and NUL, which no file system allows.
    const QString sourceName = QString(fields[4]).remove(QChar(u'\0'));
    noteTypedNumber(number);

    const QString newName = do_NewName(sourceName, number);
    const QString finalName = firstToLastName(sourceName, newName, Incremente(number, true), lastNumber);
    if (ListWOpdf(newName + u'\n' + finalName).count(u'\n') != (newName + finalName).count(u'\n') + 1)
        finding("the list of pieces lost or gained a line");

    const QString folder = destinationFolderPath(scratchFolder().path());
    checkWritesIntoFolder(folder, copyNameFor(QStringLiteral("/sources/") + sourceName, number, folder, {}));

    // The copy renamed after its pages were numbered one by one stays in the folder too.
    const QString written = QStringLiteral("written copy.pdf");
    QFile copy(childPath(folder, written));
    if (!copy.open(QIODevice::WriteOnly))
        finding("the scratch folder cannot be written");
    copy.close();
    const QString renamed = renameCopy(folder, written, finalName, {});
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (files != QStringList{renamed})
        finding("the renamed copy is not in the destination folder under its name");
    QFile::remove(childPath(folder, renamed));
    return 0;
}
