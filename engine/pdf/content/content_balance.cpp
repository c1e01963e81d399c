#include "engine/pdf/content/content_balance.h"

#include "engine/pdf/content/content_operators.h"
#include "engine/pdf/content/content_streams.h"
#include "engine/pdf/content/inline_image_reader.h"
#include "engine/pdf/pdf_syntax.h"

#include <qpdf/Pipeline.hh>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Arrays and dictionaries nested deeper than this make the content uncertain: the kind of each
// level open is kept in one bit of a word.
constexpr std::uint32_t maxNesting = 64;
// MuPDF holds this many operands; one more is an error to it.
constexpr int maxOperands = 32;
// Integers (an inline image's width, height, bits and length) are read exactly up to this.
constexpr std::uint64_t largestInteger = std::uint64_t(1) << 40;
// The longest word whose text counts (true, false, null and every operator): longer ones are
// all unknown operators alike.
constexpr unsigned maxWordLength = 5;
// The longest name whose text counts (inline image keys and values of interest).
constexpr std::size_t maxNameLength = 16;

// What a byte begins where a token may begin.
enum class Start : std::uint8_t {
    WhiteSpace, Number, Word, String, LessThan, GreaterThan, OpenArray, CloseArray, Name, Comment, Stray
};

constexpr std::array<Start, 256> starts = [] {
    std::array<Start, 256> table {};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = isPdfWhiteSpace(static_cast<unsigned char>(c)) ? Start::WhiteSpace : Start::Word;
    for (const unsigned char c : std::string_view("0123456789+-."))
        table[c] = Start::Number;
    table['('] = Start::String;
    table['<'] = Start::LessThan;
    table['>'] = Start::GreaterThan;
    table['['] = Start::OpenArray;
    table[']'] = Start::CloseArray;
    table['/'] = Start::Name;
    table['%'] = Start::Comment;
    table[')'] = Start::Stray;  // a string's end with no string
    table['{'] = Start::Stray;  // a procedure, which page content has not
    table['}'] = Start::Stray;
    return table;
}();

// How far a word has shown itself a number: [+-] digits [. digits], or [+-] . digits.
enum Number : std::uint8_t { Start, Sign, Integer, Point, LeadingPoint, Fraction, NotNumber };
// The bytes that end a word are white space or delimiters.
enum NumberByte : std::uint8_t { DigitByte, SignByte, PointByte, OtherByte, WhiteSpaceByte, DelimiterByte };

constexpr std::array<NumberByte, 256> numberBytes = [] {
    std::array<NumberByte, 256> bytes {};
    for (std::size_t c = 0; c < bytes.size(); ++c)
        bytes[c] = isPdfRegular(static_cast<unsigned char>(c)) ? OtherByte
            : isPdfWhiteSpace(static_cast<unsigned char>(c))    ? WhiteSpaceByte
                                                                : DelimiterByte;
    for (unsigned char c = '0'; c <= '9'; ++c)
        bytes[c] = DigitByte;
    bytes['+'] = SignByte;
    bytes['-'] = SignByte;
    bytes['.'] = PointByte;
    return bytes;
}();

// The next state by the state and the kind of a byte that goes on with the word.
constexpr std::array<std::array<Number, 4>, 7> numberSteps {{
    {Integer, Sign, LeadingPoint, NotNumber},    // Start
    {Integer, NotNumber, LeadingPoint, NotNumber}, // Sign
    {Integer, NotNumber, Point, NotNumber},      // Integer
    {Fraction, NotNumber, NotNumber, NotNumber}, // Point
    {Fraction, NotNumber, NotNumber, NotNumber}, // LeadingPoint
    {Fraction, NotNumber, NotNumber, NotNumber}, // Fraction
    {NotNumber, NotNumber, NotNumber, NotNumber}, // NotNumber
}};

// The same steps by state and byte at once, for numbers read whole (plainNumbers): one look-up a
// byte. Each entry is the next state times 256 (the row of the next look-up), or one of the
// ends below; a number that is not written plainly ends as NotPlain, for the byte-wise reading
// to take it from its start.
enum PlainNumberEnd : std::uint16_t { EndedByWhiteSpace = NotNumber * 256, EndedByDelimiter, NotPlain };

constexpr std::array<std::uint16_t, NotNumber * 256> plainNumberSteps = [] {
    std::array<std::uint16_t, NotNumber * 256> steps {};
    for (unsigned number = Start; number < NotNumber; ++number) {
        const bool whole = number == Integer || number == Point || number == Fraction;
        for (unsigned c = 0; c < 256; ++c) {
            const NumberByte kind = numberBytes[c];
            std::uint16_t& step = steps[number * 256 + c];
            if (kind == WhiteSpaceByte || kind == DelimiterByte)
                step = std::uint16_t(!whole ? NotPlain : kind == WhiteSpaceByte ? EndedByWhiteSpace : EndedByDelimiter);
            else
                step = std::uint16_t(numberSteps[number][kind] == NotNumber ? unsigned(NotPlain) : numberSteps[number][kind] * 256u);
        }
    }
    return steps;
}();

// Where a run of number bytes (digits and points) that begins before it must end: the last
// byte from at to end that is neither, or at when there is none (no run begins before it).
const unsigned char* lastNonNumberByte(const unsigned char* at, const unsigned char* end)
{
    while (end != at) {
        const NumberByte kind = numberBytes[*--end];
        if (kind != DigitByte && kind != PointByte)
            return end;
    }
    return at;
}

// The bytes that a string's text runs over without a look: all but "(", ")" and "\".
constexpr std::array<bool, 256> plainInString = [] {
    std::array<bool, 256> plain {};
    for (bool& byte : plain)
        byte = true;
    plain['('] = false;
    plain[')'] = false;
    plain['\\'] = false;
    return plain;
}();

// The first byte from at on that keep does not hold for, or end, four bytes a step while they
// last (a string's text, a name).
template <typename Keep>
const unsigned char* skip(const unsigned char* at, const unsigned char* end, Keep keep)
{
    while (end - at >= 4) {
        if (!keep(at[0]))
            return at;
        if (!keep(at[1]))
            return at + 1;
        if (!keep(at[2]))
            return at + 2;
        if (!keep(at[3]))
            return at + 3;
        at += 4;
    }
    while (at != end && keep(*at))
        ++at;
    return at;
}

// The bytes from at as one word, the first lowest (as packedOperatorName packs them), for the
// tests that look at several bytes at once.
template <typename Word>
Word bytesAt(const unsigned char* at)
{
    Word bytes = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    for (std::size_t i = 0; i < sizeof bytes; ++i)
        bytes |= Word(at[i]) << (8 * i);
#else
    std::memcpy(&bytes, at, sizeof bytes);
#endif
    return bytes;
}

constexpr std::uint64_t eachByte(unsigned char c)
{
    return 0x0101010101010101u * c;
}

constexpr std::uint64_t highBits = eachByte(0x80);

// The high bit of the first of the eight bytes that is c, in few steps: a byte above it may be
// marked too (the borrow of the subtraction runs on into it), none below.
constexpr std::uint64_t firstByteEqual(std::uint64_t bytes, unsigned char c)
{
    const std::uint64_t differ = bytes ^ eachByte(c);
    return (differ - eachByte(1)) & ~differ & highBits;
}

// The index of the first byte whose high bit is set in a mask that is not 0.
unsigned firstByteOf(std::uint64_t mask)
{
#if defined(__GNUC__) || defined(__clang__)
    return unsigned(__builtin_ctzll(mask)) / 8;
#else
    const std::uint64_t lowest = mask & (~mask + 1);  // 0x80 << 8k: times the multiplier, k lands in the top byte
    return unsigned(((lowest >> 7) * 0x0001020304050607u) >> 56);
#endif
}

// The first byte from at on that is "(", ")" or "\", or end: eight bytes a step while they last
// (a string's text is most of some content).
inline const unsigned char* stringSpecial(const unsigned char* at, const unsigned char* end)
{
    for (; end - at >= 8; at += 8) {
        const std::uint64_t bytes = bytesAt<std::uint64_t>(at);
        const std::uint64_t parentheses = firstByteEqual(bytes | eachByte(1), ')');  // "(" is ")" but for the lowest bit
        if (const std::uint64_t found = parentheses | firstByteEqual(bytes, '\\'))
            return at + firstByteOf(found);
    }
    return skip(at, end, [](unsigned char c) { return plainInString[c]; });
}

// A word of up to five bytes (true, false, null) packed as the scan packs the words it reads.
constexpr std::uint64_t packedWord(std::string_view word)
{
    return packedOperatorName(word) | (word.size() > 4 ? std::uint64_t(static_cast<unsigned char>(word[4])) << 32 : 0);
}

// Reads content as it is piped through, in pieces of any size, token by token as readers
// read it, and follows what the operators open and close and whether the content is certain
// (see ContentBalance). It keeps a few bytes of state, never the content: no token is held
// beyond the few bytes that tell it (the longest operator, keyword or name of interest), and
// every count stops at its bound. Once the content is uncertain, the scan goes on as best it
// can, for counts that stay useful (marked content left open).
//
// Most content is numbers, operators, strings and the white space between them: each token is
// read whole in a loop of its own over its bytes (the white space after it with it), rather
// than byte by byte through one state machine, and the token in progress when a piece ends is
// taken up again by its state when the next piece comes. The commonest tokens, written plainly
// and ending within the piece, take shorter paths still (runs of numbers through one table, an
// operator in one probe, a string's text eight bytes a step), with the same outcome as the
// byte-wise reading, which takes every other token from its start.
class BalanceScanner : public Pipeline {
public:
    BalanceScanner()
        : Pipeline("content balance", nullptr)
    {
    }

    void write(const unsigned char* data, size_t length) override
    {
        const unsigned char* at = data;
        const unsigned char* const end = data + length;
        while (at != end) {
            switch (m_state) {
            case State::Between: at = between(at, end); break;
            case State::Number: at = m_inImage ? number<true>(at, end) : number<false>(at, end); break;
            case State::Word: at = word(at, end); break;
            case State::Name: at = name(at, end); break;
            case State::String: at = string(at, end); break;
            case State::Comment: at = comment(at, end); break;
            case State::CommentOverJoint:
                m_state = State::Comment;
                ++at;
                break;
            case State::AfterLessThan:
                if (*at == '<') {
                    m_state = State::Between;
                    open(false);
                    ++at;
                } else {
                    m_state = State::HexString;
                }
                break;
            case State::HexString: at = hexString(at, end); break;
            case State::AfterGreaterThan:
                m_state = State::Between;
                if (*at == '>') {
                    close(false);
                    ++at;
                } else {
                    lose();  // a lone ">"
                }
                break;
            case State::Image: at = image(at, end); break;
            }
        }
    }

    // qpdf finishes the pipeline after each stream; the content goes on in the next.
    void finish() override {}

    // Before a stream that follows another (the joint then writes a line end unless the
    // stream ended with one). Readers go on with a comment into the next stream, so the scan
    // passes over that line end; they read a joint after a backslash in a string, or inside an
    // inline image, otherwise than each other.
    void startStream()
    {
        if (m_state == State::Comment)
            m_state = State::CommentOverJoint;
        if (m_state == State::Image && m_image.mayEndHere())
            endImage();  // "EI" at the end of the stream
        if ((m_state == State::String && m_escaped) || m_inImage)
            lose();
    }

    void lose() { m_open.lose(); }

    ContentBalance endOfContent()
    {
        if (m_state == State::Number)
            endNumber();
        else if (m_state == State::Word)
            endWord();
        else if (m_state == State::Name)
            endName();
        if (m_state == State::Image && m_image.mayEndHere())
            endImage();
        if (m_state != State::Between && m_state != State::Comment && m_state != State::CommentOverJoint)
            lose();  // inside a string, a hex string, after a lone ">", or in an inline image
        if (m_inImage || m_nesting > 0 || m_operands > 0)
            lose();
        m_state = State::Between;
        return m_open.balance();
    }

private:
    enum class State : std::uint8_t {
        Between, Number, Word, Name, Comment, CommentOverJoint, String, AfterLessThan, HexString, AfterGreaterThan, Image
    };
    using Token = InlineImageReader::Token;

    // Reads whole tokens from at on, until the piece ends, a token goes on past it, or one
    // leaves the scan in a state of its own (the rarer tokens, and an inline image's data).
    const unsigned char* between(const unsigned char* at, const unsigned char* end)
    {
        const unsigned char* const numberStop = lastNonNumberByte(at, end);
        while (at != end) {
            // The commonest tokens first, each read whole when it is plain.
            const auto start = starts[*at];
            const unsigned char* const plain = start == Start::Number ? plainNumbers(at, numberStop)
                : start == Start::Word                                 ? plainOperator(at, end)
                                                                       : nullptr;
            if (plain) {
                at = plain;
                continue;
            }
            const unsigned char c = *at++;
            switch (start) {
            case Start::WhiteSpace:
                break;
            case Start::Number:
                m_number = numberSteps[Start][numberBytes[c]];
                if (m_inImage) {
                    m_negative = c == '-';
                    m_integer = m_number == Integer ? std::uint64_t(c - '0') : 0;
                    at = number<true>(at, end);
                } else {
                    at = number<false>(at, end);
                }
                break;
            case Start::Word:
                m_state = State::Word;
                m_word = c;
                m_wordLength = 1;
                at = word(at, end);
                if (m_state != State::Between)
                    return at;
                break;
            case Start::String:
                at = stringSpecial(at, end);
                if (at != end && *at == ')') {  // most strings: no parenthesis or backslash inside
                    value();
                    at = afterToken(at + 1, end);
                    break;
                }
                m_state = State::String;
                m_stringDepth = 1;
                m_escaped = false;
                at = string(at, end);
                break;
            case Start::Name:
                if (!m_inImage) {  // an operand's name: its text counts for nothing
                    at = skip(at, end, [](unsigned char c) { return isPdfRegular(c); });
                    if (at != end) {
                        operand();
                        at = afterToken(at, end);
                        break;
                    }
                }
                m_state = State::Name;
                m_nameLength = 0;
                m_nameEscaped = false;
                at = name(at, end);
                break;
            case Start::OpenArray:
                open(true);
                break;
            case Start::CloseArray:
                close(true);
                break;
            case Start::LessThan:
                m_state = State::AfterLessThan;
                return at;
            case Start::GreaterThan:
                m_state = State::AfterGreaterThan;
                return at;
            case Start::Comment:
                m_state = State::Comment;
                return at;
            case Start::Stray:
                lose();
                break;
            }
        }
        return at;
    }

    // Most numbers and operators are read whole from their first byte, the piece holding the
    // bytes that end them: they return where the token ended (past the white space after it),
    // or null for the byte-wise reading that follows to take the token (in an inline image's
    // dictionary, near the end of a piece, or when the token is no plain one).

    // Numbers, from the first one's first byte, as long as the next token is another: each
    // when the run of digits and points it begins ends before numberStop (see
    // lastNonNumberByte), so that no look-up reads past the piece.
    const unsigned char* plainNumbers(const unsigned char* at, const unsigned char* numberStop)
    {
        if (m_inImage || at >= numberStop)
            return nullptr;
        int count = 0;
        do {
            std::size_t length = 0;
            std::size_t step = Start * 256;
            while ((step = plainNumberSteps[step + at[length]]) < EndedByWhiteSpace)
                ++length;
            if (step == NotPlain)
                break;
            ++count;
            if (step == EndedByDelimiter) {
                at += length;  // the delimiter begins the next token
                break;
            }
            at += length + 1;
        } while (at < numberStop && starts[*at] == Start::Number);
        if (count == 0)
            return nullptr;
        operands(count);
        return at;
    }

    // An operator of at most three bytes at the top level that opens and closes nothing (most
    // of them: text, positions, colours, paths), with four bytes in the piece to read it by.
    const unsigned char* plainOperator(const unsigned char* start, const unsigned char* end)
    {
        if (end - start < 4 || m_inImage || m_nesting != 0)
            return nullptr;
        const unsigned length = !isPdfRegular(start[1]) ? 1 : !isPdfRegular(start[2]) ? 2 : !isPdfRegular(start[3]) ? 3 : 4;
        if (length == 4)
            return nullptr;  // true, false, null, or a word that names no operator
        static constexpr std::array<std::uint32_t, 4> firstBytes {0, 0xff, 0xffff, 0xffffff};
        const ContentOperator* op = findContentOperator(bytesAt<std::uint32_t>(start) & firstBytes[length]);
        if (!op || op->effect != ContentOperator::Effect::None)
            return nullptr;
        if (m_operands < op->operands)
            lose();
        m_operands = 0;
        return start + length + (isPdfWhiteSpace(start[length]) ? 1 : 0);  // the byte after it is in the piece
    }

    // Each of these goes on with its token from at: it returns where the token ended (the
    // byte that ended it is the next token's, but for white space, which is passed over), or
    // end with the token still in progress.

    static const unsigned char* afterToken(const unsigned char* at, const unsigned char* end)
    {
        return at != end && isPdfWhiteSpace(*at) ? at + 1 : at;
    }

    // Integers count only in an inline image's dictionary: elsewhere a number's digits are
    // only passed over.
    template <bool inImage>
    const unsigned char* number(const unsigned char* at, const unsigned char* end)
    {
        Number number = m_number;
        for (;;) {
            if (inImage && number == Integer) {
                for (; at != end && isDigit(*at); ++at)
                    m_integer = std::min(largestInteger, m_integer * 10 + std::uint64_t(*at - '0'));
            } else if (number == Integer || number == Fraction) {
                while (at != end && isDigit(*at))  // a few digits: no loop of four bytes a step pays
                    ++at;
            }
            if (at == end) {
                m_state = State::Number;
                m_number = number;
                return end;
            }
            const NumberByte kind = numberBytes[*at];
            if (kind >= WhiteSpaceByte) {
                at += kind == WhiteSpaceByte ? 1 : 0;  // nothing to a token that follows
                break;
            }
            number = numberSteps[number][kind];
            if (inImage && number == Integer)
                m_integer = *at - '0';  // a sign's first digit
            ++at;
        }
        m_number = number;
        endNumber();
        return at;
    }

    const unsigned char* word(const unsigned char* at, const unsigned char* end)
    {
        std::uint64_t word = m_word;
        unsigned length = m_wordLength;
        for (; at != end && isPdfRegular(*at); ++at) {
            if (length < maxWordLength)
                word |= std::uint64_t(*at) << (8 * length);
            if (length <= maxWordLength)
                ++length;
        }
        m_word = word;
        m_wordLength = length;
        if (at == end)
            return end;
        endWord();
        return m_state == State::Between ? afterToken(at, end) : at;
    }

    const unsigned char* name(const unsigned char* at, const unsigned char* end)
    {
        if (!m_inImage) {
            at = skip(at, end, [](unsigned char c) { return isPdfRegular(c); });  // the text of an operand counts for nothing
        } else {
            for (; at != end && isPdfRegular(*at); ++at) {
                if (m_nameLength < m_name.size())
                    m_name[m_nameLength] = char(*at);
                if (m_nameLength <= m_name.size())
                    ++m_nameLength;
                m_nameEscaped = m_nameEscaped || *at == '#';
            }
        }
        if (at == end)
            return end;
        endName();
        return afterToken(at, end);
    }

    const unsigned char* string(const unsigned char* at, const unsigned char* end)
    {
        if (m_escaped) {
            m_escaped = false;
            ++at;
        }
        for (;;) {
            at = stringSpecial(at, end);
            if (at == end)
                return end;
            const unsigned char c = *at++;
            if (c == '\\') {
                if (at == end) {
                    m_escaped = true;
                    return end;
                }
                ++at;
            } else if (c == '(') {
                if (m_stringDepth >= std::uint32_t(maxOpenCount))
                    lose();
                else
                    ++m_stringDepth;
            } else if (--m_stringDepth == 0) {
                m_state = State::Between;
                value();
                return afterToken(at, end);
            }
        }
    }

    const unsigned char* comment(const unsigned char* at, const unsigned char* end)
    {
        at = skip(at, end, [](unsigned char c) { return c != '\n' && c != '\r'; });
        if (at == end)
            return end;
        m_state = State::Between;
        return at + 1;
    }

    const unsigned char* hexString(const unsigned char* at, const unsigned char* end)
    {
        at = static_cast<const unsigned char*>(std::memchr(at, '>', std::size_t(end - at)));
        if (!at)
            return end;
        m_state = State::Between;
        value();
        return at + 1;
    }

    // The bytes of an inline image's data, the first being the one after ID that readers skip.
    const unsigned char* image(const unsigned char* at, const unsigned char* end)
    {
        for (; at != end; ++at) {
            switch (m_image.next(*at)) {
            case InlineImageReader::Step::Inside:
                break;
            case InlineImageReader::Step::Ended:
                endImage();
                return at + 1;
            case InlineImageReader::Step::EndedBefore:
                endImage();
                return at;
            }
        }
        return end;
    }

    void endNumber()
    {
        m_state = State::Between;
        if (m_number != Integer && m_number != Point && m_number != Fraction)
            lose();  // readers split such a word into other tokens than this scan would
        if (m_inImage) {
            Token number;
            if (m_number == Integer && !m_negative) {
                number.kind = Token::Kind::Integer;
                number.integer = m_integer;
            }
            take(number);
        } else {
            operand();
        }
    }

    void endWord()
    {
        m_state = State::Between;
        if (m_wordLength <= 3) {
            operatorWord(findContentOperator(std::uint32_t(m_word)));
            return;
        }
        if (m_wordLength <= maxWordLength) {
            if (m_word == packedWord("true") || m_word == packedWord("false")) {
                keyword(Token::Kind::Boolean, m_word == packedWord("true"));
                return;
            }
            if (m_word == packedWord("null")) {
                keyword(Token::Kind::Other, false);
                return;
            }
        }
        operatorWord(nullptr);
    }

    void endName()
    {
        m_state = State::Between;
        if (m_inImage) {
            Token name;
            name.kind = Token::Kind::Name;
            if (m_nameLength <= m_name.size())
                name.name = std::string_view(m_name.data(), m_nameLength);
            name.escaped = m_nameEscaped;
            take(name);
        } else {
            operand();
        }
    }

    // true, false or null: values inside arrays and dictionaries, but not operands for MuPDF.
    void keyword(Token::Kind kind, bool boolean)
    {
        if (!m_inImage && m_nesting == 0)
            lose();
        if (m_inImage) {
            Token token;
            token.kind = kind;
            token.boolean = boolean;
            take(token);
        } else {
            operand();
        }
    }

    // A whole value that is no number, name or keyword: an operand at the top level, an item
    // inside an array or dictionary, or a value of an inline image's dictionary.
    void value()
    {
        if (m_inImage)
            take(Token {});
        else
            operand();
    }

    // A value outside an inline image: an operand when at the top level.
    void operand() { operands(1); }

    // Values outside an inline image, one after the other. Past maxOperands the count stops.
    void operands(int count)
    {
        if (m_nesting != 0)
            return;
        m_operands += count;
        if (m_operands > maxOperands) {
            m_operands = maxOperands + 1;
            lose();
        }
    }

    // A token of an inline image's dictionary, with its depth there.
    void take(Token token)
    {
        token.depth = int(std::min(m_nesting, maxNesting + 1));
        m_image.take(token);
    }

    void open(bool array)
    {
        if (m_inImage) {
            Token token;
            token.kind = array ? Token::Kind::OpenArray : Token::Kind::Open;
            take(token);
        }
        if (m_nesting < maxNesting)
            m_arrays = array ? m_arrays | (std::uint64_t(1) << m_nesting) : m_arrays & ~(std::uint64_t(1) << m_nesting);
        else
            lose();
        if (m_nesting < std::numeric_limits<std::uint32_t>::max())
            ++m_nesting;
    }

    void close(bool array)
    {
        if (m_nesting == 0) {
            lose();  // nothing to close
            return;
        }
        --m_nesting;
        if (m_nesting < maxNesting && ((m_arrays >> m_nesting) & 1) != (array ? 1u : 0u))
            lose();  // "]" closing a dictionary, or ">>" an array
        if (m_inImage) {
            Token token;
            token.kind = Token::Kind::Close;
            take(token);
        } else {
            operand();
        }
    }

    void operatorWord(const ContentOperator* op)
    {
        using Effect = ContentOperator::Effect;
        if (m_inImage) {
            if (op && op->effect == Effect::ImageData && m_nesting == 0) {
                m_image.startData();
                m_state = State::Image;
            } else {
                lose();
            }
            return;
        }
        if (m_nesting > 0) {
            lose();  // readers disagree on an operator inside an array or a dictionary
            return;
        }
        const int operands = m_operands;
        m_operands = 0;
        if (!op) {
            lose();  // readers split an unknown word into known operators differently, even between BX and EX
            return;
        }
        if (operands < op->operands)
            lose();
        switch (op->effect) {
        case Effect::BeginImage:
            m_inImage = true;
            m_image.begin();
            break;
        case Effect::ImageData:
        case Effect::EndImage:
            lose();  // ID or EI with no inline image begun
            break;
        default:
            m_open.apply(op->effect);
            break;
        }
    }

    void endImage()
    {
        if (!m_image.certain())
            lose();
        m_inImage = false;
        m_state = State::Between;
        m_operands = 0;
    }

    // The token being read.
    State m_state = State::Between;
    std::uint64_t m_word = 0;        // the first maxWordLength bytes, packed as packedWord
    unsigned m_wordLength = 0;       // one past maxWordLength: longer than any word that counts
    Number m_number = Start;
    bool m_negative = false;         // the number begins with "-"
    std::uint64_t m_integer = 0;
    std::array<char, maxNameLength> m_name {};
    std::size_t m_nameLength = 0;    // one past the array's size: longer than any name that counts
    bool m_nameEscaped = false;
    std::uint32_t m_stringDepth = 0;
    bool m_escaped = false;          // a string's backslash ended the last piece

    // Where the content stands.
    std::uint32_t m_nesting = 0;     // arrays and dictionaries open
    std::uint64_t m_arrays = 0;      // bit n: level n is an array (else a dictionary)
    int m_operands = 0;              // operands since the last operator
    bool m_inImage = false;          // from BI to the end of the image's data
    InlineImageReader m_image;
    OpenContent m_open;
};

// A joint that tells the scanner where each stream begins.
class ScanJoint : public ContentJoint {
public:
    explicit ScanJoint(BalanceScanner& scanner)
        : ContentJoint(scanner)
        , m_scanner(scanner)
    {
    }

    void startStream() override
    {
        m_scanner.startStream();
        ContentJoint::startStream();
    }

private:
    BalanceScanner& m_scanner;
};

} // namespace

void OpenContent::apply(ContentOperator::Effect effect)
{
    // Each count is kept within one past maxOpenCount, where it stops.
    const auto bounded = [](int count, int change) {
        return std::clamp(count + change, -(maxOpenCount + 1), maxOpenCount + 1);
    };
    using Effect = ContentOperator::Effect;
    switch (effect) {
    case Effect::Save:
        m_depth = bounded(m_depth, 1);
        if (m_depth - m_lowest > maxOpenCount)
            lose();
        break;
    case Effect::Restore:
        m_depth = bounded(m_depth, -1);
        m_lowest = std::min(m_lowest, m_depth);
        if (-m_lowest > maxOpenCount)
            lose();
        break;
    case Effect::BeginText:
        m_openText = true;
        break;
    case Effect::EndText:
        m_openText = false;
        break;
    case Effect::BeginMarkedContent:
        m_markedContent = bounded(m_markedContent, 1);
        if (m_markedContent > maxOpenCount)
            lose();
        break;
    case Effect::EndMarkedContent:
        m_markedContent = std::max(0, m_markedContent - 1);
        break;
    default:
        break;
    }
}

ContentBalance OpenContent::balance() const
{
    ContentBalance balance;
    balance.unmatchedRestores = std::min(-m_lowest, maxOpenCount);
    balance.openSaves = std::min(m_depth - m_lowest, maxOpenCount);
    balance.openText = m_openText;
    balance.openMarkedContent = std::min(m_markedContent, maxOpenCount);
    balance.certain = m_certain;
    return balance;
}

ContentBalance measureContentBalance(const std::vector<QPDFObjectHandle>& streams)
{
    BalanceScanner scanner;
    ScanJoint joint(scanner);
    if (!pipeContentStreams(streams, joint))
        scanner.lose();
    return scanner.endOfContent();
}

// The scanner behind the joint that joins the streams fed to it.
struct ContentScan::Scanner {
    BalanceScanner scanner;
    ScanJoint joint {scanner};
};

ContentScan::ContentScan()
    : m_scanner(std::make_unique<Scanner>())
{
}

ContentScan::~ContentScan() = default;

void ContentScan::startStream()
{
    m_scanner->joint.startStream();
}

void ContentScan::write(const unsigned char* data, std::size_t length)
{
    m_scanner->joint.write(data, length);
}

ContentBalance ContentScan::finish()
{
    return m_scanner->scanner.endOfContent();
}

ContentBalance measureContentBalance(const std::string& content)
{
    BalanceScanner scanner;
    scanner.write(reinterpret_cast<const unsigned char*>(content.data()), content.size());
    return scanner.endOfContent();
}

// Each operator on a line of its own: the content may end without a line end.
ContentIsolation isolationFor(const ContentBalance& balance)
{
    const auto repeated = [](std::string_view line, int count) {
        std::string lines;
        for (int i = 0; i < std::clamp(count, 0, maxOpenCount); ++i)
            lines.append(line);
        return lines;
    };
    ContentIsolation isolation;
    isolation.prefix = "q\n" + repeated("q\n", balance.unmatchedRestores);
    isolation.suffix = "\n" + repeated("ET\n", balance.openText ? 1 : 0) + repeated("EMC\n", balance.openMarkedContent)
        + repeated("Q\n", balance.openSaves) + "Q\n";
    return isolation;
}
