#pragma once

#include <QByteArray>

#include <cstdint>
#include <utility>
#include <vector>

// One two-byte character code of a font and the character it stands for.
using CodeToUnicode = std::pair<std::uint16_t, char32_t>;

// The text of a ToUnicode CMap for a font with two-byte codes: each code maps to its
// character in UTF-16BE (a surrogate pair beyond the Basic Multilingual Plane), so that readers
// can search and copy the text. Entries go in bfchar blocks of at most 100, the limit that
// CMap readers are held to.
QByteArray toUnicodeCMap(const std::vector<CodeToUnicode>& mappings);
