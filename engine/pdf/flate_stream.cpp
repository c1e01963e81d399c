/*
 * Deflates the bytes through a qpdf pipeline into a string, then sets them as the data of a new
 * stream with /FlateDecode and null decode parameters.
 */
#include "engine/pdf/flate_stream.h"

#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_String.hh>

#include <string>

QPDFObjectHandle newFlateStream(QPDF& pdf, const QByteArray& data)
{
    std::string compressed;
    Pl_String sink("compressed stream", nullptr, compressed);
    Pl_Flate deflate("deflate", &sink, Pl_Flate::a_deflate);
    deflate.write(reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()));
    // finish() flushes the deflater's remaining output into compressed; without it the stream data
    // would be cut short.
    deflate.finish();
    QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf);
    stream.replaceStreamData(compressed, QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
    return stream;
}
