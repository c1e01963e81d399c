#include "engine/pdf/inflated_balance.h"

#include <zlib.h>

#include <array>

namespace {

// Inflates one stream into the scanner in pieces of the buffer's size; false unless the data
// inflates without error to the end of its zlib stream.
bool inflateInto(const std::string& compressed, ContentScan& scan)
{
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return false;
    std::array<unsigned char, 64 * 1024> piece;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = uInt(compressed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = piece.data();
        stream.avail_out = uInt(piece.size());
        status = inflate(&stream, Z_NO_FLUSH);
        scan.write(piece.data(), piece.size() - stream.avail_out);
        if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0))
            break;
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

} // namespace

std::optional<ContentBalance> measureInflatedBalance(const std::vector<std::string>& compressedStreams)
{
    ContentScan scan;
    for (const std::string& compressed : compressedStreams) {
        scan.startStream();
        if (!inflateInto(compressed, scan))
            return std::nullopt;
    }
    return scan.finish();
}
