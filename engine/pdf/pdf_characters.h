#pragma once

#include <array>
#include <string_view>

// The three classes of bytes in PDF's syntax, in files and in content streams alike: white
// space separates tokens, delimiters end them and begin strings, names, arrays, dictionaries
// and comments, and every other byte is regular (part of a number, a keyword or an operator).
// Looked up in a table: the layer's scanners read every byte of a file or a page's content.
enum class PdfCharacter : unsigned char { Regular, WhiteSpace, Delimiter };

inline constexpr std::array<PdfCharacter, 256> pdfCharacters = [] {
    std::array<PdfCharacter, 256> classes {};
    for (const unsigned char c : std::string_view(" \n\r\t\f\0", 6))
        classes[c] = PdfCharacter::WhiteSpace;
    for (const unsigned char c : std::string_view("()<>[]{}/%"))
        classes[c] = PdfCharacter::Delimiter;
    return classes;
}();

constexpr bool isPdfWhiteSpace(unsigned char c)
{
    return pdfCharacters[c] == PdfCharacter::WhiteSpace;
}

constexpr bool isPdfDelimiter(unsigned char c)
{
    return pdfCharacters[c] == PdfCharacter::Delimiter;
}

constexpr bool isPdfRegular(unsigned char c)
{
    return pdfCharacters[c] == PdfCharacter::Regular;
}
