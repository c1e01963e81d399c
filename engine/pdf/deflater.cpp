/*
 * Compresses each buffer with one reused z_stream: a reset, an output sized by deflateBound, a
 * single Z_FINISH call, then the output trimmed to what was written.
 */
#include "engine/pdf/deflater.h"

#include <stdexcept>

Deflater::Deflater()
{
    // A failed initialisation is reported as std::bad_alloc.
    if (deflateInit(&m_stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
}

Deflater::~Deflater()
{
    deflateEnd(&m_stream);
}

std::string Deflater::compress(std::string_view data)
{
    deflateReset(&m_stream);
    std::string compressed(deflateBound(&m_stream, uLong(data.size())), '\0');
    m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    m_stream.avail_in = uInt(data.size());
    m_stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    m_stream.avail_out = uInt(compressed.size());
    // The bound leaves room for the whole output, so one call ends the stream.
    if (deflate(&m_stream, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("a stream could not be compressed");
    // total_out counts from the last reset, so it is this stream's compressed length.
    compressed.resize(m_stream.total_out);
    return compressed;
}
