/*
 * Helpers the fuzz targets share: bytes read as UTF-8 text, text split into a fixed number of
 * fields, the default locale switched, and a per-process scratch folder kept in function statics.
 */
#include "fuzz_input.h"

#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

QString textOf(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QStringList fieldsOf(const QString& text, int count)
{
    QStringList fields;
    qsizetype start = 0;
    // Stops after count - 1 fields so the last keeps the rest: "a\nb\nc" with count 2 gives "a"
    // and "b\nc".
    for (qsizetype end; fields.size() < count - 1 && (end = text.indexOf(u'\n', start)) >= 0; start = end + 1)
        fields << text.mid(start, end - start);
    fields << text.mid(start);
    while (fields.size() < count)
        fields << QString();
    return fields;
}

void useLocale(bool french)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    static const QLocale france(QLocale::French, QLocale::France);
    QLocale::setDefault(french ? france : english);
}

const QDir& scratchFolder()
{
    static const QTemporaryDir folder;
    static const QDir dir(folder.path());
    if (!folder.isValid())
        finding("no scratch folder");
    return dir;
}

void finding(const char* what)
{
    std::fprintf(stderr, "finding: %s\n", what);
    // Aborting makes libFuzzer treat the run as a crash and keep the input.
    std::abort();
}
