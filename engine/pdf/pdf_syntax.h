#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <string_view>

// PDF's syntax as the layer reads and writes it: the classes of bytes every scanner looks up,
// and the two ways the layer spells values in the content and CMaps it writes.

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

// The classes as qpdf's tokenizer has them when it reads a file's objects: a vertical tab is
// white space too. The readers that must see tokens where qpdf sees them (the reference count,
// the subtype reader) use these.
inline constexpr std::array<PdfCharacter, 256> qpdfCharacters = [] {
    std::array<PdfCharacter, 256> classes = pdfCharacters;
    classes['\v'] = PdfCharacter::WhiteSpace;
    return classes;
}();

constexpr bool isQpdfWhiteSpace(unsigned char c)
{
    return qpdfCharacters[c] == PdfCharacter::WhiteSpace;
}

constexpr bool isQpdfRegular(unsigned char c)
{
    return qpdfCharacters[c] == PdfCharacter::Regular;
}

constexpr bool isPdfHexDigit(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Appends code as four upper-case hexadecimal digits, the form of a two-byte code inside the
// hex strings of content streams and CMaps ("0041" for 65).
void appendHexCode(QByteArray& out, std::uint16_t code);

// Appends value as a PDF number in the classic "C" form whatever the user's locale ("1.5",
// never "1,5": a decimal comma inside a content stream splits one operand into two and
// corrupts the page). At most three decimals, no exponent, no trailing zeros; a value that is
// not finite is written as 0.
void appendPdfNumber(QByteArray& out, double value);
