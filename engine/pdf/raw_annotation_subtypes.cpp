/*
 * Finds an object's /Subtype from the source file's bytes without having qpdf parse the object.
 * The object's offset comes from qpdf's xref table, and up to 2048 bytes are read from there.
 * ObjectBytes then checks the "N G obj" header and walks the top-level dictionary's tokens. Along
 * the way it tracks nested dictionaries and arrays, and skips literal and hex strings and
 * comments. It keeps the name given to a top-level /Subtype key. Anything doubtful gives nullopt
 * rather than a guess: a non-name value, a second subtype, an escaped name, a stray delimiter,
 * bytes that end too soon, or a stream after the dictionary.
 */
#include "engine/pdf/raw_annotation_subtypes.h"

#include "engine/pdf/pdf_characters.h"
#include "engine/pdf/source_file.h"

#include <QByteArray>

#include <algorithm>
#include <string_view>

namespace {

// An annotation's dictionary is a few hundred bytes; one that runs past this is left to qpdf.
constexpr qint64 bytesRead = 2048;

// The cast keeps bytes above 127 from indexing the table with a negative value.
bool isWhiteSpace(char c)
{
    return isPdfWhiteSpace(static_cast<unsigned char>(c));
}

bool isDelimiter(char c)
{
    return isPdfDelimiter(static_cast<unsigned char>(c));
}

// The fuzz build's clang lacks string_view::starts_with.
bool startsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

// Reads the tokens of an object's bytes as far as its top-level dictionary goes.
class ObjectBytes {
public:
    // Only a view: the bytes must outlive the object, as the QByteArray in subtypeOf does.
    explicit ObjectBytes(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    // "N G obj" for the object's number and generation.
    bool startsObject(QPDFObjGen id)
    {
        // Each word skips white space first, and && stops at the first mismatch; object 12
        // generation 0 needs "12 0 obj".
        return word() == std::to_string(id.getObj()) && word() == std::to_string(id.getGen()) && word() == "obj";
    }

    // The /Subtype of the dictionary that follows, when it names exactly one as a plain name.
    std::optional<std::string> dictionarySubtype()
    {
        skipWhiteSpace();
        if (!startsWith(m_bytes.substr(m_at), "<<"))
            return std::nullopt;
        m_at += 2;
        int dictionaries = 1;
        int arrays = 0;
        bool valueIsSubtype = false;
        std::optional<std::string> subtype;
        // Runs until the dictionary opened above closes, as long as the bytes last.
        while (dictionaries > 0) {
            skipWhiteSpace();
            if (m_at >= m_bytes.size())
                return std::nullopt;
            // Only keys of the outer dictionary count; a /Subtype inside a nested dictionary or
            // array is passed over.
            const bool topLevel = dictionaries == 1 && arrays == 0;
            const char c = m_bytes[m_at];
            // The value after /Subtype must be a name: "/Subtype (Link)" gives nullopt.
            if (valueIsSubtype && c != '/')
                return std::nullopt;
            if (c == '/') {
                const std::string_view name = nameToken();
                // Names with # escapes are refused rather than decoded.
                if (name.find('#') != std::string_view::npos)
                    return std::nullopt;
                if (valueIsSubtype) {
                    // A second top-level /Subtype leaves the answer in doubt, so there is none.
                    if (subtype)
                        return std::nullopt;
                    subtype = std::string(name);
                    valueIsSubtype = false;
                } else if (topLevel && name == "/Subtype") {
                    valueIsSubtype = true;
                }
            } else if (c == '(') {
                if (!skipString())
                    return std::nullopt;
            } else if (c == '%') {
                // A comment runs to the end of its line.
                while (m_at < m_bytes.size() && m_bytes[m_at] != '\n' && m_bytes[m_at] != '\r')
                    ++m_at;
            } else if (c == '<') {
                if (startsWith(m_bytes.substr(m_at), "<<")) {
                    ++dictionaries;
                    m_at += 2;
                } else {
                    // A hex string is skipped up to its closing '>'.
                    const std::size_t end = m_bytes.find('>', m_at);
                    if (end == std::string_view::npos)
                        return std::nullopt;
                    m_at = end + 1;
                }
            } else if (c == '>') {
                // A lone '>' outside a hex string is malformed.
                if (!startsWith(m_bytes.substr(m_at), ">>"))
                    return std::nullopt;
                --dictionaries;
                m_at += 2;
            } else if (c == '[') {
                ++arrays;
                ++m_at;
            } else if (c == ']') {
                // A ']' with no '[' open is malformed.
                if (--arrays < 0)
                    return std::nullopt;
                ++m_at;
            } else if (c == ')' || c == '{' || c == '}') {
                return std::nullopt;
            } else {
                // Numbers, keywords and the parts of a reference such as "5 0 R" are read as plain
                // words.
                word();
            }
        }
        // A stream's dictionary is no annotation's.
        skipWhiteSpace();
        // valueIsSubtype still true means the /Subtype key had no value before ">>".
        if (valueIsSubtype || startsWith(m_bytes.substr(m_at), "stream"))
            return std::nullopt;
        return subtype;
    }

private:
    void skipWhiteSpace()
    {
        while (m_at < m_bytes.size() && isWhiteSpace(m_bytes[m_at]))
            ++m_at;
    }

    // A run of regular characters.
    std::string_view word()
    {
        skipWhiteSpace();
        const std::size_t start = m_at;
        while (m_at < m_bytes.size() && !isWhiteSpace(m_bytes[m_at]) && !isDelimiter(m_bytes[m_at]))
            ++m_at;
        // Consuming the byte keeps the scan moving, so a stray delimiter cannot stall a caller's
        // loop.
        if (m_at == start)
            ++m_at;  // a delimiter out of place: taken as a token of its own, which matches nothing
        return m_bytes.substr(start, m_at - start);
    }

    std::string_view nameToken()
    {
        // The '/' is kept in the token, so "/Link" comes back with its slash and keys compare
        // against "/Subtype".
        const std::size_t start = m_at++;
        while (m_at < m_bytes.size() && !isWhiteSpace(m_bytes[m_at]) && !isDelimiter(m_bytes[m_at]))
            ++m_at;
        return m_bytes.substr(start, m_at - start);
    }

    // A literal string, its nested parentheses and escapes; false when it does not end.
    bool skipString()
    {
        // The first '(' makes depth 1, and a backslash skips the byte after it; "(a\)(b)c)" ends
        // only at its final ')'.
        int depth = 0;
        for (; m_at < m_bytes.size(); ++m_at) {
            const char c = m_bytes[m_at];
            if (c == '\\')
                ++m_at;
            else if (c == '(')
                ++depth;
            else if (c == ')' && --depth == 0) {
                ++m_at;
                return true;
            }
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
    // Type 1 is an object stored uncompressed at a file offset; free objects and objects inside
    // object streams give nullopt.
    if (entry == m_table.end() || entry->second.getType() != 1)
        return std::nullopt;
    // The entry's offset is added to the header's offset, taken as 0 when negative.
    const QByteArray bytes = m_source.bytes(std::max<qint64>(0, m_source.headerOffset()) + entry->second.getOffset(), bytesRead);
    ObjectBytes object(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!object.startsObject(id))
        return std::nullopt;
    return object.dictionarySubtype();
}
