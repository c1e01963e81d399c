/*
 * Leaves a missing or well-formed /ID alone and replaces any other with two equal strings: the MD5
 * digest of the current time in milliseconds followed by the seed.
 */
#include "engine/pdf/update/trailer_id.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>

void repairTrailerId(QPDF& pdf, const std::string& seed)
{
    QPDFObjectHandle trailer = pdf.getTrailer();
    if (!trailer.hasKey("/ID") || isWellFormedTrailerId(trailer.getKey("/ID")))
        return;
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
    hash.addData(QByteArray::fromStdString(seed));
    // The 16 raw digest bytes become a byte string; the same object fills both elements of the
    // array.
    const QPDFObjectHandle digest = QPDFObjectHandle::newString(hash.result().toStdString());
    trailer.replaceKey("/ID", QPDFObjectHandle::newArray({digest, digest}));
}

bool isWellFormedTrailerId(QPDFObjectHandle id)
{
    return id.isArray() && id.getArrayNItems() == 2 && id.getArrayItem(0).isString()
        && id.getArrayItem(1).isString();
}
