#pragma once

#include <QByteArray>
#include <QString>

// The SHA-256 of a file's bytes (empty when it cannot be read): tests compare a source's digest
// before and after stamping to prove that it was not changed.
QByteArray fileDigest(const QString& path);
