/*
 * Substitutes the page index, then the page count, into a copy of the text.
 */
#include "engine/line_placeholders.h"

QString ConvertText(const QString& t, const QString& i, const QString& n)
{
    return QString(t).replace(QStringLiteral("#i"), i).replace(QStringLiteral("#n"), n);
}
