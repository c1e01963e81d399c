#pragma once

#include <zlib.h>

#include <string>
#include <string_view>

// The zlib compressors that a document reuses for every stream it makes: deflateReset keeps
// their state and window between streams instead of allocating them anew for each one. Short
// data (a page's own stamp stream holds about 200 bytes) goes to a compressor whose window and
// hash table are sized for it: resetting the full-sized one clears its 64 KB hash table, which
// costs more than compressing such data, and a larger window finds nothing more in it.
class Deflater {
public:
    Deflater();
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // data compressed as a complete zlib stream (what /FlateDecode reads).
    std::string compress(std::string_view data);

private:
    z_stream m_short {};  // for data that fits its window
    z_stream m_long {};
};
