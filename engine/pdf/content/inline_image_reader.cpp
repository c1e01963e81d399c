#include "engine/pdf/content/inline_image_reader.h"

#include "engine/pdf/pdf_syntax.h"

#include <cstdint>
#include <limits>

namespace {

// The largest width or height taken as given: beyond it the data's length is not trusted.
constexpr std::int64_t largestSide = std::int64_t(1) << 24;

bool isHexDigit(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// What may follow "EI" for a reader to take it for the end of the data: white space for
// Poppler; any byte up to the space, "<" or "/" for MuPDF.
bool mayFollowEnd(unsigned char c)
{
    return c <= ' ' || c == '<' || c == '/';
}

// The components of a colour space given by name, or as the first item of an array; 0 when
// the data's length cannot be told from it (a colour space of the page's resources, ICC-based
// or DeviceN).
int componentsOf(std::string_view name, bool firstOfArray)
{
    if (!firstOfArray) {
        if (name == "G" || name == "DeviceGray")
            return 1;
        if (name == "RGB" || name == "DeviceRGB")
            return 3;
        if (name == "CMYK" || name == "DeviceCMYK")
            return 4;
        return 0;
    }
    if (name == "I" || name == "Indexed" || name == "CalGray" || name == "Separation")
        return 1;
    if (name == "CalRGB" || name == "Lab")
        return 3;
    return 0;
}

} // namespace

void InlineImageReader::begin()
{
    *this = InlineImageReader();
}

void InlineImageReader::take(const Token& token)
{
    using Kind = Token::Kind;
    if (token.kind == Kind::Name && token.escaped)
        lose();  // a key written with #-escapes could be any of those that give the length
    if (token.depth > 0) {
        if (token.depth == 1 && m_arrayStarted) {
            m_arrayStarted = false;
            if (token.kind == Kind::Name)
                takeName(token.name, true);
            else
                takeName(std::string_view(), true);
        }
        return;
    }
    if (token.kind == Kind::Close) {
        if (m_arrayStarted && m_key == Key::Filter)
            m_filter = Filter::None;  // an empty array of filters
        else if (m_arrayStarted)
            takeName(std::string_view(), true);
        m_arrayStarted = false;
        m_key = Key::None;
        return;
    }
    if (m_key == Key::None) {
        if (token.kind != Kind::Name) {
            lose();  // readers disagree on a dictionary whose keys are not names
            return;
        }
        const std::string_view name = token.name;
        m_key = name == "W" || name == "Width"          ? Key::Width
            : name == "H" || name == "Height"           ? Key::Height
            : name == "BPC" || name == "BitsPerComponent" ? Key::Bits
            : name == "CS" || name == "ColorSpace"      ? Key::ColorSpace
            : name == "IM" || name == "ImageMask"       ? Key::Mask
            : name == "F" || name == "Filter"           ? Key::Filter
            : name == "L" || name == "Length"           ? Key::Length
                                                        : Key::Other;
        takeSpelling(name.size() > 3);  // the abbreviations have at most three letters
        return;
    }
    switch (token.kind) {
    case Kind::Name:
        takeName(token.name, false);
        break;
    case Kind::Integer:
        takeInteger(token.integer);
        break;
    case Kind::Boolean:
        if (m_key == Key::Mask)
            m_mask = token.boolean;
        break;
    case Kind::Other:
        takeName(std::string_view(), false);
        takeInteger(std::uint64_t(-1));
        break;
    case Kind::OpenArray:
        m_arrayStarted = true;
        return;  // the value goes on to its Close
    case Kind::Open:
        return;
    case Kind::Close:
        break;
    }
    m_key = Key::None;
}

void InlineImageReader::takeSpelling(bool full)
{
    if (m_key == Key::Other)
        return;
    const auto bit = std::uint16_t(1u << unsigned(m_key));
    std::uint16_t& spelled = full ? m_spelledInFull : m_abbreviated;
    const std::uint16_t other = full ? m_abbreviated : m_spelledInFull;
    spelled |= bit;
    if (!(other & bit))
        return;
    // Given in both spellings: Poppler and MuPDF take the full key's value, pdf.js the
    // abbreviation's for some keys. Followed as MuPDF reads it, and uncertain.
    lose();
    if (!full)
        m_key = Key::Other;
}

void InlineImageReader::takeName(std::string_view name, bool firstOfArray)
{
    if (m_key == Key::ColorSpace) {
        m_components = componentsOf(name, firstOfArray);
    } else if (m_key == Key::Filter) {
        m_filter = name == "AHx" || name == "ASCIIHexDecode" ? Filter::AsciiHex
            : name == "A85" || name == "ASCII85Decode"      ? Filter::Ascii85
                                                            : Filter::Other;
    }
}

// A value that is no integer comes as the largest one, which no length accepts.
void InlineImageReader::takeInteger(std::uint64_t value)
{
    const std::int64_t given = value > std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? -1 : std::int64_t(value);
    switch (m_key) {
    case Key::Width: m_width = given; break;
    case Key::Height: m_height = given; break;
    case Key::Bits: m_bits = given; break;
    case Key::Length: m_length = given; break;
    default: break;
    }
}

void InlineImageReader::startData()
{
    if (m_key != Key::None || m_arrayStarted)
        lose();  // a key without its value
    m_phase = Phase::Skip;
    m_falseEnd = 0;
    setDataPhase();
}

// Where the data begins after the skipped byte, and how its end is found.
void InlineImageReader::setDataPhase()
{
    m_dataPhase = Phase::Search;
    switch (m_filter) {
    case Filter::None: {
        const int components = m_mask ? 1 : m_components;
        const std::int64_t bits = m_mask && m_bits < 0 ? 1 : m_bits;
        const bool knownBits = bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16;
        if (components > 0 && knownBits && (!m_mask || bits == 1) && m_width >= 1 && m_width <= largestSide
            && m_height >= 1 && m_height <= largestSide) {
            m_remaining = std::uint64_t((m_width * components * bits + 7) / 8) * std::uint64_t(m_height);
            m_dataPhase = Phase::Counted;
        }
        break;
    }
    case Filter::AsciiHex:
        m_dataPhase = Phase::Hex;
        break;
    case Filter::Ascii85:
        m_dataPhase = Phase::Ascii85;
        break;
    case Filter::Other:
        if (m_length >= 0) {
            m_remaining = std::uint64_t(m_length);
            m_dataPhase = Phase::Counted;
        }
        break;
    }
    if (m_dataPhase == Phase::Search)
        lose();
}

InlineImageReader::Step InlineImageReader::next(unsigned char c)
{
    if (m_phase == Phase::Skip) {
        m_phase = c == '\r' ? Phase::AfterReturn : m_dataPhase;
        if (m_phase == Phase::Counted && m_remaining == 0)
            m_phase = Phase::BeforeEnd;
        return Step::Inside;
    }
    if (m_phase == Phase::AfterReturn) {
        // MuPDF skips a line feed after the carriage return, Poppler reads it as data.
        m_phase = m_dataPhase;
        if (m_phase == Phase::Counted && m_remaining == 0)
            m_phase = Phase::BeforeEnd;
        if (c == '\n' && (m_phase == Phase::Counted || m_phase == Phase::BeforeEnd))
            lose();
    }
    const bool falseEnd = m_falseEnd == 2 && mayFollowEnd(c);
    m_falseEnd = c == 'E' ? 1 : m_falseEnd == 1 && c == 'I' ? 2 : 0;
    switch (m_phase) {
    case Phase::Skip:
    case Phase::AfterReturn:
        break;
    case Phase::Counted:
        if (falseEnd)
            lose();
        if (--m_remaining == 0)
            m_phase = Phase::BeforeEnd;
        return Step::Inside;
    case Phase::Hex:
        if (isHexDigit(c) || isPdfWhiteSpace(c))
            return Step::Inside;
        if (c == '>') {
            m_phase = Phase::BeforeEnd;
            return Step::Inside;
        }
        break;
    case Phase::Ascii85:
        if (falseEnd)
            lose();
        if ((c >= '!' && c <= 'u') || c == 'z' || isPdfWhiteSpace(c))
            return Step::Inside;
        if (c == '~') {
            m_phase = Phase::Ascii85Tilde;
            return Step::Inside;
        }
        break;
    case Phase::Ascii85Tilde:
        if (c == '>') {
            m_phase = Phase::BeforeEnd;
            return Step::Inside;
        }
        break;
    case Phase::BeforeEnd:
        if (falseEnd)
            lose();  // the data ended with "EI", which a reader may take for the end
        if (isPdfWhiteSpace(c))
            return Step::Inside;
        if (c == 'E') {
            m_phase = Phase::E;
            return Step::Inside;
        }
        break;
    case Phase::E:
        if (c == 'I') {
            m_phase = Phase::EI;
            return Step::Inside;
        }
        break;
    case Phase::EI:
        if (isPdfWhiteSpace(c))
            return Step::Ended;
        lose();  // MuPDF ends the image at "EI<" or "EI/", Poppler does not
        return Step::EndedBefore;
    case Phase::Search:
        if (falseEnd)
            return isPdfWhiteSpace(c) ? Step::Ended : Step::EndedBefore;
        return Step::Inside;
    }
    // The data does not end as its dictionary says: followed as MuPDF follows it from here.
    lose();
    m_phase = Phase::Search;
    return Step::Inside;
}

bool InlineImageReader::mayEndHere() const
{
    return m_phase == Phase::EI;
}
