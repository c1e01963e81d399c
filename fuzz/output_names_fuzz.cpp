// The names of the copies: whatever the source's name, the number, the prefix and the suffix
// (a sender chooses the first, a user types the others), the copy is written and renamed
// inside the destination folder, and the list of pieces keeps one line per name.

#include "fuzz_input.h"

#include "core/globals.h"
#include "engine/copy_names.h"
#include "engine/document_number.h"
#include "engine/output_names.h"

#include <QFile>
#include <QFileInfo>

namespace {

// True when name, taken in folder, is a file directly in folder.
bool isChildOf(const QDir& folder, const QString& name)
{
    const QFileInfo file(folder.filePath(name));
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && file.fileName() == name && file.absolutePath() == folder.absolutePath();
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
    const QString& sourceName = fields[4];
    noteTypedNumber(number);

    const QString newName = do_NewName(sourceName, number);
    const QString finalName = firstToLastName(sourceName, newName, Incremente(number, true), lastNumber);
    if (ListWOpdf(newName + u'\n' + finalName).count(u'\n') != (newName + finalName).count(u'\n') + 1)
        finding("the list of pieces lost or gained a line");

    const QDir& destination = scratchFolder();
    const QString copyName = copyNameFor(QStringLiteral("/sources/") + sourceName, number, destination, {});
    if (!isChildOf(destination, copyName))
        finding("a copy name outside the destination folder");

    // The copy renamed after its pages were numbered stays in the folder too.
    const QString written = QStringLiteral("written copy.pdf");
    QFile copy(destination.filePath(written));
    if (!copy.open(QIODevice::WriteOnly))
        finding("the scratch folder cannot be written");
    copy.close();
    const QString renamed = renameCopy(destination, written, finalName);
    if (!isChildOf(destination, renamed) || !QFileInfo::exists(destination.filePath(renamed)))
        finding("the renamed copy is not in the destination folder");
    QFile::remove(destination.filePath(renamed));
    return 0;
}
