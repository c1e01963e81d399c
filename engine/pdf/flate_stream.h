#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <QByteArray>

// A new stream of pdf holding data compressed with /FlateDecode, whatever the writer's
// settings: font programs and CMaps are written compressed.
QPDFObjectHandle newFlateStream(QPDF& pdf, const QByteArray& data);
