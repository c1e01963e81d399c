// The program's content scan against the reference it must agree with (the tokenizer it was
// first written as, content_scan_reference.h), on any bytes: the same content, as one stream
// written whole and cut into streams and pieces, gives the same balance, certainty and what
// is left open in both.

#include "content_scan_reference.h"
#include "fuzz_input.h"

#include "engine/pdf/content/content_balance.h"

#include <algorithm>
#include <string>

namespace {

bool sameBalance(const ContentBalance& a, const ContentBalance& b)
{
    return a.unmatchedRestores == b.unmatchedRestores && a.openSaves == b.openSaves && a.openText == b.openText
        && a.openMarkedContent == b.openMarkedContent && a.certain == b.certain;
}

// Feeds the content to the scan as streams of streamLength bytes (all in one when 0), each
// written in pieces of piece bytes.
template <typename Scan>
ContentBalance scanned(const std::string& content, std::size_t streamLength, std::size_t piece)
{
    Scan scan;
    const std::size_t stream = streamLength == 0 ? std::max<std::size_t>(content.size(), 1) : streamLength;
    for (std::size_t start = 0; start == 0 || start < content.size(); start += stream) {
        scan.startStream();
        const std::size_t streamEnd = std::min(content.size(), start + stream);
        for (std::size_t at = start; at < streamEnd; at += piece)
            scan.write(reinterpret_cast<const unsigned char*>(content.data() + at), std::min(piece, streamEnd - at));
    }
    return scan.finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first byte chooses the size of the pieces, the second the length of the streams
    // (0: one stream); the rest is the content.
    const std::size_t piece = std::size_t(data[0]) + 1;
    const std::size_t streamLength = data[1];
    const std::string content(reinterpret_cast<const char*>(data + 2), size - 2);

    if (!sameBalance(measureContentBalance(content), scanned<reference::ContentScan>(content, 0, content.size() + 1)))
        finding("the scan reads content written whole otherwise than the reference");
    if (!sameBalance(scanned<ContentScan>(content, streamLength, piece), scanned<reference::ContentScan>(content, streamLength, piece)))
        finding("the scan reads content in streams and pieces otherwise than the reference");
    return 0;
}
