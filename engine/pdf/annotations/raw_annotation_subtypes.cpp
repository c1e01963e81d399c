#include "engine/pdf/annotations/raw_annotation_subtypes.h"

#include "engine/pdf/pdf_syntax.h"
#include "engine/pdf/source/source_file.h"

#include <QByteArray>

#include <algorithm>
#include <string_view>

namespace {

// An annotation's dictionary is a few hundred bytes; one that runs past this is left to qpdf.
constexpr qint64 bytesRead = 2048;

// Containers nested deeper than this are left to qpdf, which stops reading them at its own depth.
constexpr int deepestNesting = 100;

bool isWhiteSpace(char c)
{
    return isQpdfWhiteSpace(static_cast<unsigned char>(c));
}

bool isRegular(char c)
{
    return isQpdfRegular(static_cast<unsigned char>(c));
}

// The layer also builds as C++17 (the fuzz build), where string_view has no starts_with.
bool startsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

// What qpdf's tokenizer makes of a run of regular characters.
enum class Word { Integer, Real, Keyword, Other };

Word wordKind(std::string_view word)
{
    if (word == "true" || word == "false" || word == "null")
        return Word::Keyword;
    std::size_t at = 0;
    if (at < word.size() && (word[at] == '+' || word[at] == '-'))
        ++at;
    std::size_t digits = 0;
    while (at < word.size() && word[at] >= '0' && word[at] <= '9') {
        ++at;
        ++digits;
    }
    // qpdf gives an object up where an integer overflows its long long; read from 19 digits on
    // as a word left to qpdf.
    if (at == word.size())
        return digits > 0 && digits < 19 ? Word::Integer : Word::Other;
    if (word[at] != '.')
        return Word::Other;
    ++at;
    std::size_t decimals = 0;
    while (at < word.size() && word[at] >= '0' && word[at] <= '9') {
        ++at;
        ++decimals;
    }
    // "5." is a real to qpdf, "." and "+." are words.
    return at == word.size() && (digits > 0 || decimals > 0) ? Word::Real : Word::Other;
}

// Reads the tokens of an object's bytes as qpdf's tokenizer does, as far as its top-level
// dictionary goes. Whatever it cannot read as surely as qpdf does makes it give up.
class ObjectBytes {
public:
    explicit ObjectBytes(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    // "N G obj" for the object's number and generation.
    bool startsObject(QPDFObjGen id)
    {
        return word() == std::to_string(id.getObj()) && word() == std::to_string(id.getGen()) && word() == "obj";
    }

    // The /Subtype of the dictionary that follows, when it names exactly one as a plain name.
    // The dictionary is read as qpdf pairs it, key then value, each value passed over whole (a
    // reference is three tokens, a container all it holds), so that a value is never taken for
    // a key.
    std::optional<std::string> dictionarySubtype()
    {
        skipWhiteSpace();
        if (!take("<<"))
            return std::nullopt;
        std::optional<std::string> subtype;
        for (;;) {
            skipWhiteSpace();
            if (take(">>"))
                break;
            // A key that is no plain name (or one spelled with # escapes, which could be
            // /Subtype) pairs the entries in a way left to qpdf.
            const std::optional<std::string_view> key = name();
            if (!key || key->find('#') != std::string_view::npos)
                return std::nullopt;
            skipWhiteSpace();
            if (*key == "/Subtype") {
                const std::optional<std::string_view> value = name();
                if (subtype || !value || value->find('#') != std::string_view::npos)
                    return std::nullopt;
                subtype = std::string(*value);
            } else if (!skipValue(0)) {
                return std::nullopt;
            }
        }
        // A stream's dictionary is no annotation's.
        skipWhiteSpace();
        if (startsWith(rest(), "stream"))
            return std::nullopt;
        return subtype;
    }

private:
    std::string_view rest() const { return m_bytes.substr(m_at); }

    bool take(std::string_view token)
    {
        if (!startsWith(rest(), token))
            return false;
        m_at += token.size();
        return true;
    }

    // White space and comments, which qpdf passes over alike between tokens.
    void skipWhiteSpace()
    {
        while (m_at < m_bytes.size()) {
            if (isWhiteSpace(m_bytes[m_at])) {
                ++m_at;
            } else if (m_bytes[m_at] == '%') {
                while (m_at < m_bytes.size() && m_bytes[m_at] != '\n' && m_bytes[m_at] != '\r')
                    ++m_at;
            } else {
                return;
            }
        }
    }

    // A run of regular characters, after white space.
    std::string_view word()
    {
        skipWhiteSpace();
        const std::size_t start = m_at;
        while (m_at < m_bytes.size() && isRegular(m_bytes[m_at]))
            ++m_at;
        return m_bytes.substr(start, m_at - start);
    }

    std::optional<std::string_view> name()
    {
        if (m_at >= m_bytes.size() || m_bytes[m_at] != '/')
            return std::nullopt;
        const std::size_t start = m_at++;
        while (m_at < m_bytes.size() && isRegular(m_bytes[m_at]))
            ++m_at;
        // A name that reaches the end of the bytes read may go on beyond them.
        if (m_at == m_bytes.size())
            return std::nullopt;
        return m_bytes.substr(start, m_at - start);
    }

    // One value of the dictionary, passed over: a name, number, reference, string, array,
    // dictionary, boolean or null. False where qpdf would read something else, or more.
    bool skipValue(int depth)
    {
        if (depth > deepestNesting || m_at >= m_bytes.size())
            return false;
        const char c = m_bytes[m_at];
        if (c == '/') {
            // qpdf reads some # escapes as bad tokens, and gives an object up after a few.
            const std::optional<std::string_view> value = name();
            return value && value->find('#') == std::string_view::npos;
        }
        if (c == '(')
            return skipString();
        if (take("<<"))
            return skipContainer(">>", depth);
        if (c == '<')
            return skipHexString();
        if (take("["))
            return skipContainer("]", depth);
        if (!isRegular(c))
            return false;
        const Word kind = wordKind(word());
        if (m_at == m_bytes.size())
            return false;  // the word may go on beyond the bytes read
        if (kind == Word::Real || kind == Word::Keyword)
            return true;
        if (kind != Word::Integer)
            return false;  // an unknown word: qpdf takes it for a string, and warns
        // An integer is a value of its own, or the start of "N G R": followed by a second
        // integer, the two are a reference or they pair the entries otherwise.
        const std::size_t afterInteger = m_at;
        skipWhiteSpace();
        if (m_at < m_bytes.size() && !isRegular(m_bytes[m_at])) {
            m_at = afterInteger;
            return true;
        }
        if (wordKind(word()) != Word::Integer || m_at == m_bytes.size())
            return false;
        return word() == "R" && m_at < m_bytes.size();
    }

    // The values of an array or a nested dictionary, up to its end. How qpdf pairs them does
    // not matter, since the container is one value whatever it holds; but each word must be a
    // number, true, false, null or the R of a reference: qpdf takes an unknown word for a string
    // and warns, and after a few such errors gives the whole object up as null.
    bool skipContainer(std::string_view end, int depth)
    {
        int integersInARow = 0;
        for (;;) {
            skipWhiteSpace();
            if (take(end))
                return true;
            if (m_at < m_bytes.size() && isRegular(m_bytes[m_at])) {
                const std::string_view read = word();
                if (m_at == m_bytes.size())
                    return false;  // the word may go on beyond the bytes read
                const Word kind = wordKind(read);
                if (kind == Word::Other && (read != "R" || integersInARow < 2))
                    return false;
                integersInARow = kind == Word::Integer ? integersInARow + 1 : 0;
                continue;
            }
            integersInARow = 0;
            if (!skipValue(depth + 1))
                return false;
        }
    }

    // A literal string, its nested parentheses and escapes; false when it does not end, or holds
    // an octal escape of fewer than three digits (qpdf versions differ on the character after it).
    bool skipString()
    {
        int depth = 0;
        for (; m_at < m_bytes.size(); ++m_at) {
            const char c = m_bytes[m_at];
            if (c == '\\') {
                std::size_t digits = 0;
                while (digits < 3 && m_at + 1 + digits < m_bytes.size() && m_bytes[m_at + 1 + digits] >= '0' && m_bytes[m_at + 1 + digits] <= '7')
                    ++digits;
                if (digits > 0 && digits < 3)
                    return false;
                m_at += digits > 0 ? digits : 1;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                ++m_at;
                return true;
            }
        }
        return false;
    }

    // A hexadecimal string: digits and white space up to ">", nothing else.
    bool skipHexString()
    {
        for (++m_at; m_at < m_bytes.size(); ++m_at) {
            const char c = m_bytes[m_at];
            if (c == '>') {
                ++m_at;
                return true;
            }
            if (!isPdfHexDigit(static_cast<unsigned char>(c)) && !isWhiteSpace(c))
                return false;
        }
        return false;
    }

    std::string_view m_bytes;
    std::size_t m_at = 0;
};

} // namespace

RawAnnotationSubtypes::RawAnnotationSubtypes(SourceFile& source, QPDF& pdf)
    : m_source(source)
    , m_table(pdf.getXRefTable())
{
}

std::optional<std::string> RawAnnotationSubtypes::subtypeOf(QPDFObjGen id)
{
    const auto entry = m_table.find(id);
    if (entry == m_table.end() || entry->second.getType() != 1)
        return std::nullopt;
    const QByteArray bytes = m_source.bytes(std::max<qint64>(0, m_source.headerOffset()) + entry->second.getOffset(), bytesRead);
    ObjectBytes object(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!object.startsObject(id))
        return std::nullopt;
    return object.dictionarySubtype();
}
