#pragma once

#include <zlib.h>

#include <string>
#include <string_view>

// The zlib compressors that a document reuses for every stream it makes: deflateReset keeps
// their state and window between streams instead of allocating them anew for each one. Short
// data (a page's own stamp stream holds about 200 bytes) goes to a compressor whose window and
// hash table are sized for it: resetting the full-sized one clears its 64 KB hash table, which
// costs more than compressing such data, and a larger window finds nothing more in it.
//
// zlib is driven in two other places, each for what this cannot give: PdfObjects deflates a
// stream whose data is provided (a form joining a page's content streams, which may inflate to
// far more than memory should hold) through qpdf's Pl_Flate as the data comes, where a fresh
// state per stream costs nothing beside its data; and the content scan's prefetch inflates with
// zlib itself, in bounded pieces, because it must know that a stream inflated cleanly to its
// end, which Pl_Flate does not say (it passes a truncated stream as complete, as qpdf reads
// content). Inflating the short data that this layer compressed itself, PdfObjects uses
// Pl_Flate too.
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
