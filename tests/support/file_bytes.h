#pragma once

#include <QByteArray>
#include <QString>

// A file's bytes, read or written whole, for the tests that make and alter files by hand.

// Empty when the file cannot be read.
QByteArray readFileBytes(const QString& path);
// False when the file cannot be written whole.
bool writeFileBytes(const QString& path, const QByteArray& bytes);
