#pragma once

#include <zlib.h>

#include <string>
#include <string_view>

// One zlib compressor that a document reuses for every stream it makes: deflateReset keeps
// its state and window between streams instead of allocating them anew for each one.
class Deflater {
public:
    Deflater();
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // data compressed as a complete zlib stream (what /FlateDecode reads).
    std::string compress(std::string_view data);

private:
    z_stream m_stream {};
};
