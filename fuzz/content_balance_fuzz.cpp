// The scan of page content on any bytes: it never fails, its counts stay within their bound,
// it reads content cut into pieces of any size as the same content, and what it calls
// certain is closed off exactly by the operators it gives (the content, between them, reads as
// certain and balanced).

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

bool withinBounds(const ContentBalance& balance)
{
    for (const int count : {balance.unmatchedRestores, balance.openSaves, balance.openMarkedContent}) {
        if (count < 0 || count > maxOpenCount)
            return false;
    }
    return true;
}

void feed(ContentScan& scan, const std::string& content)
{
    scan.startStream();
    scan.write(reinterpret_cast<const unsigned char*>(content.data()), content.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the size of the pieces the content is written in; the rest is the
    // content, one stream.
    const std::size_t piece = std::size_t(data[0]) + 1;
    const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);

    const ContentBalance whole = measureContentBalance(content);
    if (!withinBounds(whole))
        finding("a count past its bound");

    ContentScan pieces;
    pieces.startStream();
    for (std::size_t at = 0; at < content.size(); at += piece)
        pieces.write(reinterpret_cast<const unsigned char*>(content.data() + at), std::min(piece, content.size() - at));
    if (!sameBalance(pieces.finish(), whole))
        finding("content read in pieces reads otherwise than whole");

    // The content closed off holds the isolation's q besides its own: where the two together
    // may reach the bound (the depth spans at most one level a q or Q), its scan stops counting
    // there and cannot tell whether the isolation closes it off, so only content that stays
    // within the bound is checked.
    const std::size_t levels = std::size_t(std::count(content.begin(), content.end(), 'q'))
        + std::size_t(std::count(content.begin(), content.end(), 'Q'));
    if (whole.certain && levels + 2 < std::size_t(maxOpenCount)) {
        const ContentIsolation isolation = isolationFor(whole);
        ContentScan isolated;
        feed(isolated, isolation.prefix);
        feed(isolated, content);
        feed(isolated, isolation.suffix);
        if (!sameBalance(isolated.finish(), ContentBalance()))
            finding("certain content that its isolation does not close off");
    }
    return 0;
}
