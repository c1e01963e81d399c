/*
 * Writes a ToUnicode CMap as text: a fixed header declaring one two-byte codespace, then the
 * mappings in their given order as bfchar blocks, then a fixed trailer that defines the resource.
 * Mappings are written as given, neither sorted nor deduplicated.
 */
#include "engine/pdf/fonts/to_unicode_cmap.h"

#include "engine/pdf/pdf_syntax.h"

#include <algorithm>

namespace {

constexpr std::size_t maxEntriesPerBlock = 100;

// U+1F600 gives offset 0xF600, which becomes D83D (0xD800 + 0x3D) and DE00 (0xDC00 + 0x200).
void appendUtf16(QByteArray& out, char32_t character)
{
    if (character < 0x10000) {
        appendHexCode(out, static_cast<std::uint16_t>(character));
        return;
    }
    const char32_t offset = character - 0x10000;
    appendHexCode(out, static_cast<std::uint16_t>(0xD800 + (offset >> 10)));
    appendHexCode(out, static_cast<std::uint16_t>(0xDC00 + (offset & 0x3FF)));
}

} // namespace

QByteArray toUnicodeCMap(const std::vector<CodeToUnicode>& mappings)
{
    QByteArray out =
        "/CIDInit /ProcSet findresource begin\n"
        "12 dict begin\n"
        "begincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n"
        "/CMapType 2 def\n"
        "1 begincodespacerange\n"
        "<0000> <FFFF>\n"
        "endcodespacerange\n";
    // 250 mappings give blocks of 100, 100 and 50 entries; an empty list writes no block at all.
    for (std::size_t start = 0; start < mappings.size(); start += maxEntriesPerBlock) {
        const std::size_t end = std::min(mappings.size(), start + maxEntriesPerBlock);
        out += QByteArray::number(static_cast<qulonglong>(end - start)) + " beginbfchar\n";
        for (std::size_t i = start; i < end; ++i) {
            out += '<';
            appendHexCode(out, mappings[i].first);
            out += "> <";
            appendUtf16(out, mappings[i].second);
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    out +=
        "endcmap\n"
        "CMapName currentdict /CMap defineresource pop\n"
        "end\n"
        "end\n";
    return out;
}
