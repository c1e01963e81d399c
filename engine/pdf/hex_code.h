#pragma once

#include <QByteArray>

#include <cstdint>

// Appends code as four upper-case hexadecimal digits, the form of a two-byte code inside the
// hex strings of content streams and CMaps ("0041" for 65).
void appendHexCode(QByteArray& out, std::uint16_t code);
