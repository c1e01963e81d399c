#include "engine/pdf/object_references.h"

#include "engine/pdf/pdf_characters.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFXRefEntry.hh>

#include <QIODevice>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Reads bytes as they come, in pieces of any size, for "number number R": two unsigned
// integers and the keyword R, separated by white space only. A few bytes of state.
class ReferenceScanner : public Pipeline {
public:
    ReferenceScanner()
        : Pipeline("object references", nullptr)
    {
    }

    void write(const unsigned char* data, size_t length) override
    {
        for (size_t i = 0; i < length; ++i) {
            // The rest of a word that is neither a number nor R changes nothing (most of a
            // stream's data): it is passed over to its end.
            if (m_token == Token::Other) {
                while (i < length && isPdfRegular(data[i]))
                    ++i;
                if (i == length)
                    return;
            }
            scan(data[i]);
        }
    }

    void finish() override { endToken(); }

    long long highest() const { return m_highest; }

private:
    // Object numbers above this are no object's (qpdf's numbers are ints): the count stops there.
    static constexpr long long ceiling = 1LL << 40;

    enum class Token { None, Number, R, Other };

    void scan(unsigned char c)
    {
        const PdfCharacter character = pdfCharacters[c];
        if (character == PdfCharacter::WhiteSpace) {
            endToken();
            return;
        }
        if (character == PdfCharacter::Delimiter) {
            endToken();
            m_numbers = 0;  // a delimiter between them makes the numbers no reference
            return;
        }
        if (c >= '0' && c <= '9' && (m_token == Token::None || m_token == Token::Number)) {
            m_token = Token::Number;
            m_value = std::min(ceiling, m_value * 10 + (c - '0'));
            return;
        }
        m_token = (c == 'R' && m_token == Token::None) ? Token::R : Token::Other;
    }

    void endToken()
    {
        switch (m_token) {
        case Token::None:
            return;
        case Token::Number:
            m_object = m_generation;
            m_generation = m_value;
            m_numbers = std::min(m_numbers + 1, 2);
            break;
        case Token::R:
            if (m_numbers == 2)
                m_highest = std::max(m_highest, m_object);
            m_numbers = 0;
            break;
        case Token::Other:
            m_numbers = 0;
            break;
        }
        m_token = Token::None;
        m_value = 0;
    }

    Token m_token = Token::None;
    long long m_value = 0;       // the number being read
    long long m_object = 0;      // the two numbers read last, when m_numbers says so
    long long m_generation = 0;
    int m_numbers = 0;           // how many numbers in a row were read last (at most 2)
    long long m_highest = 0;
};

} // namespace

long long highestReferencedNumber(QIODevice& file, QPDF& pdf, const std::map<QPDFObjGen, QPDFXRefEntry>& table)
{
    ReferenceScanner scanner;
    if (!file.seek(0))
        return 0;
    std::vector<char> piece(std::size_t(1) << 20);
    for (qint64 read; (read = file.read(piece.data(), qint64(piece.size()))) > 0;)
        scanner.write(reinterpret_cast<const unsigned char*>(piece.data()), std::size_t(read));
    scanner.finish();

    long long highest = scanner.highest();
    std::set<int> objectStreams;
    for (const auto& [id, entry] : table) {
        if (entry.getType() == 2)
            objectStreams.insert(entry.getObjStreamNumber());
    }
    for (const int number : objectStreams) {
        QPDFObjectHandle stream = pdf.getObject(number, 0);
        if (!stream.isStream())
            continue;
        ReferenceScanner streamScanner;
        stream.pipeStreamData(&streamScanner, 0, qpdf_dl_all);
        highest = std::max(highest, streamScanner.highest());
    }
    return highest;
}
