#include "engine/pdf/content_balance.h"

#include "engine/pdf/content_streams.h"

#include <qpdf/Pipeline.hh>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The byte classes of the content syntax, looked up: the scan reads every byte of every page.
enum ByteClass : unsigned char { Regular, WhiteSpace, Delimiter };

constexpr std::array<ByteClass, 256> byteClasses = [] {
    std::array<ByteClass, 256> classes {};
    for (const unsigned char c : std::string_view(" \n\r\t\f\0", 6))
        classes[c] = WhiteSpace;
    for (const unsigned char c : std::string_view("()<>[]{}/%"))
        classes[c] = Delimiter;
    return classes;
}();

bool isWhiteSpace(unsigned char c)
{
    return byteClasses[c] == WhiteSpace;
}

bool isRegular(unsigned char c)
{
    return byteClasses[c] == Regular;
}

// Reads content as it is piped through, in pieces of any size, and follows the operators that
// change the balance. It keeps a few bytes of state, never the content: it knows enough of
// the content syntax not to take for an operator what lies in a string (with its nested
// parentheses and escapes), a hex string, a name, a comment or an inline image's data (from
// ID and one white-space byte to an EI between white space).
class BalanceScanner : public Pipeline {
public:
    BalanceScanner()
        : Pipeline("content balance", nullptr)
    {
    }

    void write(const unsigned char* data, size_t length) override
    {
        for (size_t i = 0; i < length; ++i) {
            // Most bytes between tokens are white space, which changes nothing there.
            if (m_state != State::Between || !isWhiteSpace(data[i]))
                scan(data[i]);
        }
    }

    void finish() override
    {
        if (m_state == State::Word)
            endWord();
        m_state = State::Between;
    }

    ContentBalance balance() const
    {
        ContentBalance balance = m_balance;
        balance.unmatchedRestores = -m_lowest;
        balance.openSaves = m_depth - m_lowest;
        return balance;
    }

private:
    enum class State { Between, Word, Name, Comment, String, AfterLessThan, HexString, ImageStart, ImageData };

    // The operators of interest are at most three letters long; a longer word is none of them.
    static constexpr std::size_t longestWord = 3;

    void scan(unsigned char c)
    {
        switch (m_state) {
        case State::Between:
            startToken(c);
            return;
        case State::Word:
            if (isRegular(c)) {
                if (m_wordLength <= longestWord)
                    m_word[m_wordLength++] = char(c);
                return;
            }
            endWord();
            if (m_state == State::ImageStart)
                scanImageStart(c);
            else
                startToken(c);
            return;
        case State::Name:
            if (!isRegular(c))
                startToken(c);
            return;
        case State::Comment:
            if (c == '\n' || c == '\r')
                m_state = State::Between;
            return;
        case State::String:
            scanString(c);
            return;
        case State::AfterLessThan:
            // "<<" opens a dictionary; anything else opens a hex string, "<>" an empty one.
            m_state = c == '<' || c == '>' ? State::Between : State::HexString;
            return;
        case State::HexString:
            if (c == '>')
                m_state = State::Between;
            return;
        case State::ImageStart:
            scanImageStart(c);
            return;
        case State::ImageData:
            scanImageData(c);
            return;
        }
    }

    void startToken(unsigned char c)
    {
        switch (c) {
        case '(':
            m_state = State::String;
            m_stringDepth = 1;
            m_escaped = false;
            return;
        case '<':
            m_state = State::AfterLessThan;
            return;
        case '/':
            m_state = State::Name;
            return;
        case '%':
            m_state = State::Comment;
            return;
        default:
            if (isRegular(c)) {
                m_state = State::Word;
                m_word[0] = char(c);
                m_wordLength = 1;
            } else {
                m_state = State::Between;
            }
        }
    }

    void scanString(unsigned char c)
    {
        if (m_escaped)
            m_escaped = false;
        else if (c == '\\')
            m_escaped = true;
        else if (c == '(')
            ++m_stringDepth;
        else if (c == ')' && --m_stringDepth == 0)
            m_state = State::Between;
    }

    // ID is followed by one white-space byte, then the data.
    void scanImageStart(unsigned char c)
    {
        m_state = State::ImageData;
        m_imageEnd = 0;
        if (!isWhiteSpace(c))
            scanImageData(c);
    }

    // The data ends at white space, "EI", then white space or a delimiter (or the end).
    void scanImageData(unsigned char c)
    {
        if (m_imageEnd == 3 && !isRegular(c)) {
            m_state = State::Between;
            startToken(c);
            return;
        }
        if (isWhiteSpace(c))
            m_imageEnd = 1;
        else if (m_imageEnd == 1 && c == 'E')
            m_imageEnd = 2;
        else if (m_imageEnd == 2 && c == 'I')
            m_imageEnd = 3;
        else
            m_imageEnd = 0;
    }

    void endWord()
    {
        m_state = State::Between;
        const std::string_view word(m_word.data(), m_wordLength);
        if (word == "q") {
            ++m_depth;
        } else if (word == "Q") {
            --m_depth;
            m_lowest = std::min(m_lowest, m_depth);
        } else if (word == "BT") {
            m_balance.openText = true;
        } else if (word == "ET") {
            m_balance.openText = false;
        } else if (word == "BMC" || word == "BDC") {
            ++m_balance.openMarkedContent;
        } else if (word == "EMC") {
            m_balance.openMarkedContent = std::max(0, m_balance.openMarkedContent - 1);
        } else if (word == "ID") {
            m_state = State::ImageStart;
        }
    }

    State m_state = State::Between;
    std::array<char, longestWord + 1> m_word {};  // enough to tell a longer word from the operators
    std::size_t m_wordLength = 0;
    int m_stringDepth = 0;
    bool m_escaped = false;
    int m_imageEnd = 0;  // how much of white space, "E", "I" the image data ended with

    ContentBalance m_balance;
    int m_depth = 0;
    int m_lowest = 0;
};

} // namespace

ContentBalance measureContentBalance(QPDFPageObjectHelper& page)
{
    BalanceScanner scanner;
    pipeContentStreams(page.getPageContents(), scanner);
    return scanner.balance();
}

// The scanner behind the joint that joins the streams fed to it.
struct ContentScan::Scanner {
    BalanceScanner scanner;
    ContentJoint joint {scanner};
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
    m_scanner->scanner.finish();
    return m_scanner->scanner.balance();
}

ContentBalance measureContentBalance(const std::string& content)
{
    BalanceScanner scanner;
    scanner.write(reinterpret_cast<const unsigned char*>(content.data()), content.size());
    scanner.finish();
    return scanner.balance();
}

// Each operator on a line of its own: the content may end without a line end.
ContentIsolation isolationFor(const ContentBalance& balance)
{
    const auto repeated = [](std::string_view line, int count) {
        std::string lines;
        for (int i = 0; i < count; ++i)
            lines.append(line);
        return lines;
    };
    ContentIsolation isolation;
    isolation.prefix = repeated("q\n", 1 + balance.unmatchedRestores);
    isolation.suffix = repeated("\n", 1) + repeated("ET\n", balance.openText ? 1 : 0)
        + repeated("EMC\n", balance.openMarkedContent) + repeated("Q\n", 1 + balance.openSaves);
    return isolation;
}
