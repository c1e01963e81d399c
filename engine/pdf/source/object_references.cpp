#include "engine/pdf/source/object_references.h"

#include "engine/pdf/pdf_syntax.h"
#include "engine/pdf/source/source_file.h"

#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <QByteArray>

#include <algorithm>
#include <set>

namespace {

// Object numbers above this are no object's (qpdf's numbers are ints): the count stops there.
constexpr long long ceiling = 1LL << 40;

constexpr long long bitsPerWord = 64;

// The file is read in pieces of this size.
constexpr qint64 pieceSize = qint64(1) << 20;

} // namespace

void ReferencedNumbers::add(long long number)
{
    if (number < 0)
        return;
    m_highest = std::max(m_highest, number);
    if (number >= exactLimit)
        return;
    const auto word = std::size_t(number / bitsPerWord);
    if (word >= m_bits.size())
        m_bits.resize(std::max(word + 1, m_bits.size() * 2));
    m_bits[word] |= std::uint64_t(1) << (number % bitsPerWord);
}

void ReferencedNumbers::add(const ReferencedNumbers& other)
{
    m_highest = std::max(m_highest, other.m_highest);
    if (other.m_bits.size() > m_bits.size())
        m_bits.resize(other.m_bits.size());
    for (std::size_t word = 0; word < other.m_bits.size(); ++word)
        m_bits[word] |= other.m_bits[word];
}

bool ReferencedNumbers::contains(long long number) const
{
    return number >= 0 && nextFrom(number) == number;
}

long long ReferencedNumbers::nextFrom(long long number) const
{
    number = std::max(number, 0LL);
    if (number > m_highest)
        return -1;
    for (auto word = std::size_t(number / bitsPerWord); word < m_bits.size(); ++word) {
        std::uint64_t bits = m_bits[word];
        if (word == std::size_t(number / bitsPerWord))
            bits &= ~std::uint64_t(0) << (number % bitsPerWord);
        if (bits != 0)
            return (long long)word * bitsPerWord + __builtin_ctzll(bits);
    }
    // Above the bitmap, only numbers from exactLimit up to the highest are referred to.
    return m_highest >= exactLimit ? std::max(number, exactLimit) : -1;
}

ReferenceScanner::ReferenceScanner()
    : Pipeline("object references", nullptr)
{
}

void ReferenceScanner::write(const unsigned char* data, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        // The rest of a word that is neither a number nor R changes nothing (most of a stream's
        // data): it is passed over to its end.
        if (m_word.token == Token::Other && !m_inHex && !m_afterBrokenHex) {
            while (i < length && isQpdfRegular(data[i]))
                ++i;
            if (i == length)
                return;
        }
        scan(data[i]);
    }
}

void ReferenceScanner::finish()
{
    end(m_word, m_numbers);
    endAfterBrokenHex();
}

void ReferenceScanner::scan(unsigned char c)
{
    const PdfCharacter character = qpdfCharacters[c];
    // A hexadecimal string ends at ">"; at any other character that is neither a digit of it nor
    // white space qpdf ends it as a broken token, that character included, and the next token
    // begins right after it, even inside what reads here as one word.
    bool breaksHex = false;
    if (m_inHex && !isPdfHexDigit(c) && character != PdfCharacter::WhiteSpace) {
        m_inHex = false;
        breaksHex = character == PdfCharacter::Regular;
    }
    if (character == PdfCharacter::Regular) {
        add(m_word, c);
        if (m_afterBrokenHex)
            add(m_brokenHexWord, c);
        if (breaksHex) {
            m_afterBrokenHex = true;
            m_brokenHexWord = Word();
        }
        return;
    }
    end(m_word, m_numbers);
    endAfterBrokenHex();
    if (character == PdfCharacter::WhiteSpace) {
        if ((c == '\n' || c == '\r') && m_inComment) {
            merge(m_numbers, m_beforeComment);
            m_beforeComment = Numbers();
            m_inComment = false;
        }
        return;
    }
    // A delimiter ends the numbers, except a "%" that begins a comment: both readings go on.
    if (c == '%') {
        merge(m_beforeComment, m_numbers);
        m_inComment = true;
    }
    m_numbers = Numbers();
    if (c == '<')
        m_inHex = true;
}

void ReferenceScanner::add(Word& word, unsigned char c)
{
    const bool digit = c >= '0' && c <= '9';
    switch (word.token) {
    case Token::None:
        if (digit) {
            word.token = Token::Number;
            word.value = c - '0';
        } else if (c == '+' || c == '-') {
            word.token = Token::Sign;
            word.negative = c == '-';
        } else {
            word.token = c == 'R' ? Token::R : Token::Other;
        }
        return;
    case Token::Sign:
    case Token::Number:
        if (digit) {
            word.token = Token::Number;
            word.value = std::min(ceiling, word.value * 10 + (c - '0'));
        } else {
            word.token = Token::Other;  // a real number or a word: no object's number
        }
        return;
    case Token::R:
    case Token::Other:
        word.token = Token::Other;
        return;
    }
}

void ReferenceScanner::end(Word& word, Numbers& numbers)
{
    switch (word.token) {
    case Token::None:
        return;
    case Token::Number:
        numbers.beforeLast = numbers.last;
        numbers.last = word.negative ? -1 : word.value;
        break;
    case Token::R:
        m_referenced.add(numbers.beforeLast);
        numbers = Numbers();
        break;
    case Token::Sign:
    case Token::Other:
        numbers = Numbers();
        break;
    }
    word = Word();
}

// The word after a broken hexadecimal string ends where the word it lies in ends; the numbers
// of both readings go on as one (see merge).
void ReferenceScanner::endAfterBrokenHex()
{
    if (!m_afterBrokenHex)
        return;
    Numbers numbers;
    end(m_brokenHexWord, numbers);
    merge(m_numbers, numbers);
    m_afterBrokenHex = false;
}

// Two readings go on as one: each of the two numbers is the higher of the readings', and the
// lower counts as referred to now, as if an R followed it. That makes the count too high at
// worst, never too low, and keeps the readings from multiplying.
void ReferenceScanner::merge(Numbers& into, const Numbers& from)
{
    mergeNumber(into.last, from.last);
    mergeNumber(into.beforeLast, from.beforeLast);
}

void ReferenceScanner::mergeNumber(long long& into, long long from)
{
    if (into != from)
        m_referenced.add(std::min(into, from));
    into = std::max(into, from);
}

ReferencedNumbers referencedInFile(SourceFile& source, const std::atomic<bool>& stop)
{
    ReferenceScanner scanner;
    for (qint64 offset = 0; offset < source.size() && !stop; offset += pieceSize) {
        const qint64 length = std::min(pieceSize, source.size() - offset);
        const QByteArray piece = source.bytes(offset, length);
        // A piece missing would hide the references in it: the count is then no count.
        if (piece.size() != length)
            throw QPDFExc(qpdf_e_system, source.path().toStdString(), "", offset, "the file could not be read to its end");
        scanner.write(reinterpret_cast<const unsigned char*>(piece.constData()), std::size_t(length));
    }
    scanner.finish();
    return scanner.referenced();
}

ReferencedNumbers referencedInObjectStreams(QPDF& pdf, const std::map<QPDFObjGen, QPDFXRefEntry>& table)
{
    std::set<int> objectStreams;
    for (const auto& [id, entry] : table) {
        if (entry.getType() == 2)
            objectStreams.insert(entry.getObjStreamNumber());
    }
    ReferencedNumbers referenced;
    for (const int number : objectStreams) {
        QPDFObjectHandle stream = pdf.getObject(number, 0);
        if (!stream.isStream())
            continue;
        ReferenceScanner scanner;
        stream.pipeStreamData(&scanner, 0, qpdf_dl_all);
        referenced.add(scanner.referenced());
    }
    return referenced;
}

ReferenceCount::ReferenceCount(std::shared_ptr<SourceFile> source)
    : m_inFile(std::async(std::launch::async, [this, source] { return referencedInFile(*source, m_stop); }))
{
}

ReferenceCount::~ReferenceCount()
{
    m_stop = true;
    if (m_inFile.valid())
        m_inFile.wait();
}

ReferencedNumbers ReferenceCount::referenced(QPDF& pdf, const std::map<QPDFObjGen, QPDFXRefEntry>& table)
{
    // The object streams are decoded by qpdf, on this thread, while the file's read goes on.
    ReferencedNumbers referenced = referencedInObjectStreams(pdf, table);
    referenced.add(m_inFile.get());
    return referenced;
}
