#pragma once

#include <cstdint>
#include <string_view>

// Follows an inline image (BI, its dictionary, ID, its data, EI) through page content, to
// find where its data ends as readers find it, in a few bytes of state whatever the image.
//
// Readers skip the one byte after ID, read the data through the image's first filter, then
// look for "EI" followed by white space. So the end is known only where the data's own length
// is: unfiltered data is height rows of width × components × bits per component, each row
// padded to a byte; ASCIIHex data ends at its ">", ASCII85 data at its "~>"; data of any other
// filter ends after its /L (or /Length) bytes. What follows must then be white space, "EI" and
// white space. Anything else is uncertain, and so is a key of the length given both in full and
// abbreviated (readers differ on which counts), and data that holds "EI" followed by white
// space, "<" or "/" anywhere: a reader that stops reading the data early (Poppler does on a
// hidden layer, or once it has the pixels it needs) looks for the end from there. An image
// whose end is not certain is followed as MuPDF follows it (the first "EI" followed by any of
// those), so that the scan goes on as best it can.
class InlineImageReader {
public:
    // One token of the dictionary between BI and ID. Depth is its nesting inside the
    // dictionary: 0 for a key or a value, 1 for the items of an array value; an Open or Close
    // token has the depth of the value it opens or closes.
    struct Token {
        enum class Kind { Name, Integer, Boolean, Other, OpenArray, Open, Close };
        Kind kind = Kind::Other;
        int depth = 0;
        std::string_view name;      // Name: its text (empty when too long to be a key or value of interest)
        bool escaped = false;       // Name: written with #-escapes
        std::uint64_t integer = 0;  // Integer: its value (non-negative)
        bool boolean = false;
    };

    // Where the data stands after a byte of it.
    enum class Step {
        Inside,     // the byte belongs to the image
        Ended,      // the byte ended the image and belongs to it
        EndedBefore // the image ended before the byte, which the content goes on with
    };

    // At BI.
    void begin();
    void take(const Token& token);
    // At ID: the data follows, starting with the one byte that readers skip.
    void startData();
    Step next(unsigned char c);
    // Whether the content may end where the data stands ("EI" seen, the white space after it
    // being the end of the content).
    bool mayEndHere() const;
    // Whether the image was read as readers read it so far.
    bool certain() const { return m_certain; }

private:
    enum class Key : std::uint8_t { None, Width, Height, Bits, ColorSpace, Mask, Filter, Length, Other };
    enum class Filter : std::uint8_t { None, AsciiHex, Ascii85, Other };
    enum class Phase : std::uint8_t { Skip, AfterReturn, Counted, Hex, Ascii85, Ascii85Tilde, BeforeEnd, E, EI, Search };

    // A key, spelled in full or abbreviated, of which the value comes next.
    void takeSpelling(bool full);
    void takeName(std::string_view name, bool firstOfArray);
    void takeInteger(std::uint64_t value);
    void setDataPhase();
    Step data(unsigned char c);
    void watchForFalseEnd(unsigned char c);
    Step search(unsigned char c);
    void lose() { m_certain = false; }

    // The dictionary.
    Key m_key = Key::None;          // the key whose value comes next; None: a key comes next
    bool m_arrayStarted = false;    // the value is an array whose first item is still to come
    std::int64_t m_width = -1;
    std::int64_t m_height = -1;
    std::int64_t m_bits = -1;
    std::int64_t m_length = -1;
    int m_components = 0;           // 0: not known
    bool m_mask = false;
    Filter m_filter = Filter::None;
    std::uint16_t m_spelledInFull = 0;  // a bit for each Key given in full
    std::uint16_t m_abbreviated = 0;    // a bit for each Key given abbreviated

    // The data.
    Phase m_phase = Phase::Skip;
    Phase m_dataPhase = Phase::Search;  // where the data begins after the skipped byte
    std::uint64_t m_remaining = 0;  // Counted: the bytes of data still to come
    int m_falseEnd = 0;             // how much of "EI" the data has just shown (0, 1 or 2)
    bool m_certain = true;
};
