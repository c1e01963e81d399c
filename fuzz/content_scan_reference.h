#pragma once

// The content scan as it was first written, a tokenizer that reads every byte as readers read
// tokens, kept as the reference that the program's faster scan must agree with on any bytes
// (content_scan_reference_fuzz.cpp). Its answers are the program's; only its speed differs.

#include "engine/pdf/content/content_balance.h"
#include "engine/pdf/content/content_operators.h"
#include "engine/pdf/content/inline_image_reader.h"
#include "engine/pdf/pdf_syntax.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace reference {

inline bool isDigit(unsigned char c)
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

// How far a word has shown itself a number: [+-] digits [. digits], or [+-] . digits.
enum Number : std::uint8_t { Start, Sign, Integer, Point, LeadingPoint, Fraction, NotNumber };
enum NumberByte : std::uint8_t { DigitByte, SignByte, PointByte, OtherByte };

constexpr std::array<NumberByte, 256> numberBytes = [] {
    std::array<NumberByte, 256> bytes {};
    for (NumberByte& byte : bytes)
        byte = OtherByte;
    for (unsigned char c = '0'; c <= '9'; ++c)
        bytes[c] = DigitByte;
    bytes['+'] = SignByte;
    bytes['-'] = SignByte;
    bytes['.'] = PointByte;
    return bytes;
}();

// The next state by the state and the byte's kind (looked up: every byte of every word).
constexpr std::array<std::array<Number, 4>, 7> numberSteps {{
    {Integer, Sign, LeadingPoint, NotNumber},    // Start
    {Integer, NotNumber, LeadingPoint, NotNumber}, // Sign
    {Integer, NotNumber, Point, NotNumber},      // Integer
    {Fraction, NotNumber, NotNumber, NotNumber}, // Point
    {Fraction, NotNumber, NotNumber, NotNumber}, // LeadingPoint
    {Fraction, NotNumber, NotNumber, NotNumber}, // Fraction
    {NotNumber, NotNumber, NotNumber, NotNumber}, // NotNumber
}};

class BalanceScanner {
public:

    // Most bytes are white space between tokens, which changes nothing there, or the bytes of
    // words (numbers and operators): those two are read in loops of their own.
    void write(const unsigned char* data, size_t length)
    {
        const unsigned char* at = data;
        const unsigned char* const end = data + length;
        while (at != end) {
            if (m_state == State::Between) {
                while (at != end && isPdfWhiteSpace(*at))
                    ++at;
                if (at == end)
                    return;
            } else if (m_state == State::Word) {
                while (at != end && isPdfRegular(*at))
                    addToWord(*at++);
                if (at == end)
                    return;
            }
            scan(*at++);
        }
    }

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
        if (m_state == State::Word)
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
        Between, Word, Name, Comment, CommentOverJoint, String, AfterLessThan, HexString, AfterGreaterThan, Image
    };
    using Token = InlineImageReader::Token;

    void scan(unsigned char c)
    {
        switch (m_state) {
        case State::Between:
            startToken(c);
            return;
        case State::Word:
            if (isPdfRegular(c)) {
                addToWord(c);
                return;
            }
            endWord();
            // The byte after ID is the one that readers skip before an inline image's data.
            if (m_state == State::Image)
                imageByte(c);
            else
                startToken(c);
            return;
        case State::Name:
            if (isPdfRegular(c)) {
                addToName(c);
                return;
            }
            endName();
            startToken(c);
            return;
        case State::Comment:
            if (c == '\n' || c == '\r')
                m_state = State::Between;
            return;
        case State::CommentOverJoint:
            m_state = State::Comment;
            return;
        case State::String:
            scanString(c);
            return;
        case State::AfterLessThan:
            if (c == '<') {
                m_state = State::Between;
                open(false);
                return;
            }
            m_state = State::HexString;
            scan(c);
            return;
        case State::HexString:
            if (c == '>') {
                m_state = State::Between;
                value();
            }
            return;
        case State::AfterGreaterThan:
            m_state = State::Between;
            if (c == '>') {
                close(false);
                return;
            }
            lose();  // a lone ">"
            startToken(c);
            return;
        case State::Image:
            imageByte(c);
            return;
        }
    }

    void startToken(unsigned char c)
    {
        m_state = State::Between;
        switch (c) {
        case '(':
            m_state = State::String;
            m_stringDepth = 1;
            m_escaped = false;
            return;
        case '<':
            m_state = State::AfterLessThan;
            return;
        case '>':
            m_state = State::AfterGreaterThan;
            return;
        case '[':
            open(true);
            return;
        case ']':
            close(true);
            return;
        case '/':
            m_state = State::Name;
            m_nameLength = 0;
            m_nameEscaped = false;
            return;
        case '%':
            m_state = State::Comment;
            return;
        case ')':
        case '{':
        case '}':
            lose();  // a string's end with no string, or a procedure, which page content has not
            return;
        default:
            if (isPdfRegular(c)) {
                m_state = State::Word;
                m_wordLength = 0;
                m_number = Start;
                m_integer = 0;
                addToWord(c);
            }
        }
    }

    void addToWord(unsigned char c)
    {
        if (m_wordLength < m_word.size())
            m_word[m_wordLength] = char(c);
        if (m_wordLength <= m_word.size())
            ++m_wordLength;
        m_number = numberSteps[m_number][numberBytes[c]];
        // Integers count only in an inline image's dictionary.
        if (m_inImage && m_number == Integer && isDigit(c))
            m_integer = std::min(largestInteger, m_integer * 10 + (c - '0'));
    }

    void addToName(unsigned char c)
    {
        if (m_nameLength < m_name.size())
            m_name[m_nameLength] = char(c);
        if (m_nameLength <= m_name.size())
            ++m_nameLength;
        m_nameEscaped = m_nameEscaped || c == '#';
    }

    void scanString(unsigned char c)
    {
        if (m_escaped) {
            m_escaped = false;
        } else if (c == '\\') {
            m_escaped = true;
        } else if (c == '(') {
            if (m_stringDepth >= std::uint32_t(maxOpenCount))
                lose();
            else
                ++m_stringDepth;
        } else if (c == ')' && --m_stringDepth == 0) {
            m_state = State::Between;
            value();
        }
    }

    void endWord()
    {
        m_state = State::Between;
        const std::string_view word(m_word.data(), std::min<std::size_t>(m_wordLength, m_word.size()));
        const bool whole = m_wordLength <= m_word.size();
        if (m_word[0] == '+' || m_word[0] == '-' || m_word[0] == '.' || isDigit(static_cast<unsigned char>(m_word[0]))) {
            if (m_number != Integer && m_number != Point && m_number != Fraction)
                lose();  // readers split such a word into other tokens than this scan would
            value([this] {
                Token number;
                if (m_number == Integer && m_word[0] != '-') {
                    number.kind = Token::Kind::Integer;
                    number.integer = m_integer;
                }
                return number;
            });
        } else if (whole && (word == "true" || word == "false")) {
            keyword(word == "true");
        } else if (whole && word == "null") {
            keyword(std::nullopt);
        } else {
            operatorWord(whole ? word : std::string_view());
        }
    }

    void endName()
    {
        m_state = State::Between;
        value([this] {
            Token name;
            name.kind = Token::Kind::Name;
            if (m_nameLength <= m_name.size())
                name.name = std::string_view(m_name.data(), m_nameLength);
            name.escaped = m_nameEscaped;
            return name;
        });
    }

    // true, false or null: values inside arrays and dictionaries, but not operands for MuPDF.
    void keyword(std::optional<bool> boolean)
    {
        if (!m_inImage && m_nesting == 0)
            lose();
        value([boolean] {
            Token token;
            if (boolean) {
                token.kind = Token::Kind::Boolean;
                token.boolean = *boolean;
            }
            return token;
        });
    }

    // A whole value: an operand at the top level, an item inside an array or dictionary, a
    // key or value of an inline image's dictionary (made by token only there).
    template <typename MakeToken>
    void value(MakeToken token)
    {
        if (m_inImage) {
            Token made = token();
            made.depth = int(std::min(m_nesting, maxNesting + 1));
            m_image.take(made);
        } else if (m_nesting == 0) {
            m_operands = std::min(m_operands + 1, maxOperands + 1);
            if (m_operands > maxOperands)
                lose();
        }
    }

    void value() { value([] { return Token {}; }); }

    void open(bool array)
    {
        if (m_inImage) {
            Token token;
            token.kind = array ? Token::Kind::OpenArray : Token::Kind::Open;
            token.depth = int(std::min(m_nesting, maxNesting + 1));
            m_image.take(token);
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
            token.depth = int(std::min(m_nesting, maxNesting + 1));
            m_image.take(token);
        } else if (m_nesting == 0) {
            value();
        }
    }

    void operatorWord(std::string_view word)
    {
        if (m_inImage) {
            if (word == "ID" && m_nesting == 0) {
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
        const ContentOperator* op = word.size() <= 3 ? findContentOperator(packedOperatorName(word)) : nullptr;
        if (!op) {
            lose();  // readers split an unknown word into known operators differently, even between BX and EX
            return;
        }
        if (operands < op->operands)
            lose();
        using Effect = ContentOperator::Effect;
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

    void imageByte(unsigned char c)
    {
        switch (m_image.next(c)) {
        case InlineImageReader::Step::Inside:
            return;
        case InlineImageReader::Step::Ended:
            endImage();
            return;
        case InlineImageReader::Step::EndedBefore:
            endImage();
            startToken(c);
            return;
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
    std::array<char, 5> m_word {};   // enough for the operators and true, false, null
    std::size_t m_wordLength = 0;    // one past the array's size: longer than any of them
    Number m_number = Start;
    std::uint64_t m_integer = 0;
    std::array<char, 16> m_name {};  // enough for the inline image keys and values of interest
    std::size_t m_nameLength = 0;
    bool m_nameEscaped = false;
    std::uint32_t m_stringDepth = 0;
    bool m_escaped = false;

    // Where the content stands.
    std::uint32_t m_nesting = 0;     // arrays and dictionaries open
    std::uint64_t m_arrays = 0;      // bit n: level n is an array (else a dictionary)
    int m_operands = 0;              // operands since the last operator
    bool m_inImage = false;          // from BI to the end of the image's data
    InlineImageReader m_image;
    OpenContent m_open;
};


// The reference's ContentScan: the same interface, streams joined as qpdf joins them (a line
// end between two streams where the first does not end with one), without qpdf's pipelines.
class ContentScan {
public:
    void startStream()
    {
        m_scanner.startStream();
        if (m_last != '\n')
            write(reinterpret_cast<const unsigned char*>("\n"), 1);
    }

    void write(const unsigned char* data, std::size_t length)
    {
        if (length == 0)
            return;
        m_last = data[length - 1];
        m_scanner.write(data, length);
    }

    ContentBalance finish() { return m_scanner.endOfContent(); }

private:
    BalanceScanner m_scanner;
    unsigned char m_last = '\n';
};

} // namespace reference
