#pragma once

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFXRefEntry.hh>

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <vector>

class SourceFile;

// The object numbers that the source refers to anywhere ("12 0 R"), whether or not the file
// defines those objects: the source's bytes are read in pieces for references, and so is the
// decoded data of its object streams. A new object must never take a number that the source
// refers to: a reference that led nowhere (read as null) would lead to it instead, and a page
// would draw a stamp's form as its image, or its text in the stamp's font.
//
// The read is of bytes, not of objects: qpdf parses none of them for it, so it costs a fraction
// of a copy. What looks like a reference inside a string or a stream's data counts too; that
// only adds numbers, never leaves out one that qpdf reads as a reference. So the numbers are
// kept, not only the highest: a string such as "%2819980430" in a link's address reads as a
// reference far above the file's objects, and must not push the new objects up there.

// The numbers referred to: each one below exactLimit (a bitmap, as real files' numbers are),
// and above it only the highest, every number from exactLimit up to it counting as referred to.
class ReferencedNumbers {
public:
    static constexpr long long exactLimit = 1LL << 24;

    void add(long long number);
    void add(const ReferencedNumbers& other);
    bool contains(long long number) const;
    // The lowest number referred to from number up; -1 when there is none.
    long long nextFrom(long long number) const;
    // The highest number referred to; -1 when there is none.
    long long highest() const { return m_highest; }

private:
    std::vector<std::uint64_t> m_bits;
    long long m_highest = -1;
};

// Reads bytes as they come, in pieces of any size, for "number number R" as qpdf's tokenizer
// reads it: integers with or without a sign and leading zeros, comments as white space between
// the three, qpdf's white space (the vertical tab included), and a token that begins after a
// character qpdf takes into a broken hexadecimal string ("<z7 0 R" is 7). Where the bytes alone
// cannot tell how qpdf reads them (a "%" in a string begins no comment), every reading counts.
class ReferenceScanner : public Pipeline {
public:
    ReferenceScanner();
    void write(const unsigned char* data, size_t length) override;
    void finish() override;
    const ReferencedNumbers& referenced() const { return m_referenced; }

private:
    enum class Token : unsigned char { None, Sign, Number, R, Other };
    // The word being read: what it is so far, and its value while it is an integer.
    struct Word {
        Token token = Token::None;
        bool negative = false;
        long long value = 0;
    };
    // The last two integers read in a row, which an R would make a reference; -1 where there
    // is none, or where the integer is negative and so no object's.
    struct Numbers {
        long long last = -1;
        long long beforeLast = -1;
    };

    void scan(unsigned char c);
    static void add(Word& word, unsigned char c);
    void end(Word& word, Numbers& numbers);
    void endAfterBrokenHex();
    void merge(Numbers& into, const Numbers& from);
    void mergeNumber(long long& into, long long from);

    Word m_word;
    Numbers m_numbers;
    // The numbers before a "%", for the reading where it begins a comment: they go on after the
    // line ends.
    Numbers m_beforeComment;
    bool m_inComment = false;
    // In a "<" that could begin a hexadecimal string (only its digits and white space so far).
    bool m_inHex = false;
    // The word after the character that broke such a string, read beside m_word, which began
    // before it.
    bool m_afterBrokenHex = false;
    Word m_brokenHexWord;
    ReferencedNumbers m_referenced;
};

// The numbers referred to in the file's own bytes, up to the size it had when opened, read
// through source.bytes (which other threads may use meanwhile). Stops early, with what it read,
// once stop is set. Throws qpdf's exception when the file cannot be read to that size.
ReferencedNumbers referencedInFile(SourceFile& source, const std::atomic<bool>& stop);

// The numbers referred to in the decoded data of the file's object streams, which table
// (QPDF::getXRefTable) names. Throws qpdf's exception when one cannot be decoded.
ReferencedNumbers referencedInObjectStreams(QPDF& pdf, const std::map<QPDFObjGen, QPDFXRefEntry>& table);

// The count of a source, begun on a thread of its own as soon as the source is open, so that it
// reads the file's bytes while qpdf reads the file's objects and page tree; referenced waits for
// it. The thread shares the source, and destroying the count stops it and waits for it.
class ReferenceCount {
public:
    explicit ReferenceCount(std::shared_ptr<SourceFile> source);
    ~ReferenceCount();
    ReferenceCount(const ReferenceCount&) = delete;
    ReferenceCount& operator=(const ReferenceCount&) = delete;

    // The numbers the source refers to, in its bytes and its object streams. Throws what the
    // file's read threw, or qpdf's exception for an object stream that cannot be decoded.
    ReferencedNumbers referenced(QPDF& pdf, const std::map<QPDFObjGen, QPDFXRefEntry>& table);

private:
    std::atomic<bool> m_stop {false};
    std::future<ReferencedNumbers> m_inFile;
};
