#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// What the fuzz targets share: reading libFuzzer's bytes as the texts a user could type or a
// file could hold, and a scratch folder for the files a target writes.

// The bytes as UTF-8 text (invalid sequences become U+FFFD, as Qt reads any text file).
QString textOf(const std::uint8_t* data, std::size_t size);

// The text split at its line ends into exactly count fields; missing ones are empty and the
// last takes the rest, line ends included.
QStringList fieldsOf(const QString& text, int count);

// Sets the default locale to English or French (decimal point or comma), as a user's could be.
void useLocale(bool french);

// A folder of its own for this process, made once and removed at exit.
const QDir& scratchFolder();

// Stops the run with a message: libFuzzer keeps the input as a finding.
[[noreturn]] void finding(const char* what);
