/*
 * Emits a code's four nibbles, most significant first, as hexadecimal digits.
 */
#include "engine/pdf/hex_code.h"

void appendHexCode(QByteArray& out, std::uint16_t code)
{
    constexpr char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(code >> shift) & 0xF];
}
