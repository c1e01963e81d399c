#include "engine/pdf/update/deflater.h"

#include <stdexcept>

namespace {

// The short compressor: a window of 2^10 bytes and a hash table of 2^(memLevel + 7) entries.
// zlib matches no further back than the window less its lookahead of 262 bytes, so data up
// to that length is compressed as well as in the full window.
constexpr int shortWindowBits = 10;
constexpr int shortMemLevel = 4;
constexpr std::size_t shortLimit = (std::size_t(1) << shortWindowBits) - 262;

void initialise(z_stream& stream, int windowBits, int memLevel)
{
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, memLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
}

} // namespace

Deflater::Deflater()
{
    initialise(m_long, MAX_WBITS, 8);
    try {
        initialise(m_short, shortWindowBits, shortMemLevel);
    } catch (...) {
        deflateEnd(&m_long);
        throw;
    }
}

Deflater::~Deflater()
{
    deflateEnd(&m_short);
    deflateEnd(&m_long);
}

std::string Deflater::compress(std::string_view data)
{
    z_stream& stream = data.size() <= shortLimit ? m_short : m_long;
    deflateReset(&stream);
    std::string compressed(deflateBound(&stream, uLong(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = uInt(compressed.size());
    // The bound leaves room for the whole output, so one call ends the stream.
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("a stream could not be compressed");
    compressed.resize(stream.total_out);
    return compressed;
}
