/*
 * Streams the whole file through SHA-256 and returns the raw digest, or empty when the file won't
 * open.
 */
#include "support/file_digest.h"

#include <QCryptographicHash>
#include <QFile>

QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}
