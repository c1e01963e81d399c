#include "engine/pdf/pdf_syntax.h"

#include <charconv>
#include <cmath>

void appendHexCode(QByteArray& out, std::uint16_t code)
{
    constexpr char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(code >> shift) & 0xF];
}

void appendPdfNumber(QByteArray& out, double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    // std::to_chars never consults the locale, unlike printf and streams. The largest double
    // takes 309 digits before the point. Three decimals place a point within 0.0005 pt, far
    // finer than any device shows, and keep a matrix term's error below 1/2000.
    std::array<char, 320> buffer;
    const std::to_chars_result result
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 3);
    const char* begin = buffer.data();
    const char* end = result.ptr;
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    if (end - begin == 2 && begin[0] == '-' && begin[1] == '0')
        ++begin;  // a tiny negative value rounded to "-0"
    out.append(begin, end - begin);
}
