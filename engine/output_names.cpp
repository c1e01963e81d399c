/*
 * Builds a stamped copy's file name from the prefix, number, " - ", base name, suffix and any
 * four-character extension, and strips ".pdf" from the lines of a list. firstToLastName looks for
 * that same separator in a built name to put the last number before it, so both rely on
 * NumberSeparator.
 */
#include "engine/output_names.h"

#include "core/globals.h"
#include "core/translation.h"
#include "engine/document_numbering.h"

#include <QStringList>

namespace {

const QString NumberSeparator = QStringLiteral(" - ");

// True when name ends in a four-character extension with its dot (".pdf", ".PDF", ".txt").
bool hasFourCharacterExtension(const QString& name)
{
    return name.size() >= 4 && name.at(name.size() - 4) == u'.';
}

}  // namespace

QString do_NewName(const QString& name, const QString& num)
{
    const bool split = hasFourCharacterExtension(name);
    const QString base = split ? name.chopped(4) : name;
    const QString extension = split ? name.right(4) : QString();
    return Globals.prefixName + num + NumberSeparator + base + Globals.postfixName + extension;
}

QString firstToLastName(const QString& sourceName, const QString& currentName,
                        const QString& pageNumber, const QString& lastNumber)
{
    if (Globals.fl_deci)
        return do_NewName(sourceName, firstMember(pageNumber));
    const qsizetype k = currentName.indexOf(NumberSeparator);
    if (k < 0)
        return currentName;
    // With last number 15, "12 - a.pdf" becomes "12", the translated "to", "15", then " - a.pdf".
    return currentName.left(k) + u' ' + Translation::dc_to() + u' ' + lastNumber + currentName.mid(k);
}

QString ListWOpdf(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        // Requiring at least five characters spares a line that is only ".pdf".
        if (line.size() >= 5 && hasFourCharacterExtension(line) && line.endsWith(QLatin1String("pdf"), Qt::CaseInsensitive))
            line.chop(4);
    }
    return lines.join(u'\n');
}
