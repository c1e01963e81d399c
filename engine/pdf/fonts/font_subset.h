#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// The TrueType program of face faceIndex of fontData cut down to glyphs, with HarfBuzz's
// subsetter. Glyph ids stay as they are (an identity CID-to-glyph map keeps working), glyph 0
// is always kept, and what a PDF reader does not use is left out: hinting, the layout tables
// (the text is never shaped), glyph names. Empty when the subset cannot be made.
QByteArray subsetTrueTypeFont(const QByteArray& fontData, int faceIndex, const std::vector<std::uint16_t>& glyphs);
