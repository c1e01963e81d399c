#pragma once

#include "engine/pdf/content/content_operators.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QPDFObjectHandle;

// The most that content may leave open of each kind (q, Q with nothing to restore, marked
// content) and the deepest a string's parentheses may nest, for the
// content to be read as certain; past it the count stops there. A bound keeps the scan's state
// and the operators that close the content small whatever the content holds (a flood of 10^8
// stray Q would otherwise need 10^8 q before it).
inline constexpr int maxOpenCount = 256;

// What a page's content leaves open for whatever is drawn after it. Real files close more
// graphics states than they open (a stray Q), leave several open (a cm and a clip still in
// force), stop inside a text object or leave marked content open (possibly an optional-content
// layer that is hidden).
struct ContentBalance {
    int unmatchedRestores = 0;  // Q with no q of the content's own before it
    int openSaves = 0;          // q still open at the end
    bool openText = false;      // ends between BT and ET
    int openMarkedContent = 0;  // BMC/BDC still open at the end
    // Whether the scan read the whole content as readers read it, so that closing off what it
    // leaves open (isolationFor) is all it takes for what follows to be drawn as drawn alone.
    // It is, when:
    // - every stream was decoded whole, with filters that qpdf decodes;
    // - the content ends outside every string, hex string, array, dictionary and inline image
    //   (a comment may be open: what follows begins on a line of its own), with no operand
    //   waiting for its operator;
    // - each operator is one of page content, with the operands it needs (Poppler stops the
    //   page at one that lacks some) and at most 32 before it (MuPDF's stack; past it, as at
    //   an unknown operator, MuPDF counts an error, and after a hundred ignores the rest of the
    //   page, what follows included). No word is an unknown operator, not even inside a
    //   compatibility section (BX … EX): Poppler and MuPDF skip it there, but pdf.js splits a
    //   word at the longest operator it knows ("qz" is q then z, "BDCx" is BDC then x). No
    //   operator stands inside an array or a dictionary, no true, false or null stands as an
    //   operand, every number is written plainly (readers split "1-2" or "0rg" differently),
    //   and no ">", ")", "{" or "}" stands alone;
    // - every inline image ends where readers find its end (see InlineImageReader), and ID and
    //   EI appear only in one;
    // - no string ending in a backslash, and no inline image, goes on from one stream into the
    //   next (readers read such a joint otherwise than each other; a comment goes on into the
    //   next stream for them all, and for the scan);
    // - what is left open stays within maxOpenCount, and arrays and dictionaries nest at most
    //   64 deep.
    // Otherwise the counts are the scan's best reading, each at most maxOpenCount.
    bool certain = true;
};

// What content leaves open as its operators come, and whether it is still read as readers read
// it: the state that the scan's operators change. The scan and the reference scanner of the
// fuzz build share it, so that they differ only in how they read bytes.
class OpenContent {
public:
    // The effect of an operator on the graphics state, text objects and marked content; an
    // inline image's operators are the scanner's own.
    void apply(ContentOperator::Effect effect);
    void lose() { m_certain = false; }
    bool certain() const { return m_certain; }
    ContentBalance balance() const;

private:
    int m_depth = 0;   // q minus Q so far, each count kept within one past maxOpenCount
    int m_lowest = 0;  // the lowest m_depth has been
    bool m_openText = false;
    int m_markedContent = 0;
    bool m_certain = true;
};

// The balance of a page's content, all its content streams (see pageContentStreams) taken as
// one, decoded and read in bounded pieces, so that content which inflates to gigabytes costs
// time but no memory (qpdf's tokenizer pipeline, Pl_QPDFTokenizer, buffers a whole stream
// before it reads a token, and reads every token in full where the scan needs only a few bytes
// of each). qpdf keeps its warnings about damaged content with the document.
ContentBalance measureContentBalance(const std::vector<QPDFObjectHandle>& streams);
// The same for content given as bytes, as one stream.
ContentBalance measureContentBalance(const std::string& content);

// The same scan for content fed in pieces from any source, stream after stream, joined as
// qpdf joins a page's streams (see ContentJoint). Holds a few bytes of state, never the content.
class ContentScan {
public:
    ContentScan();
    ~ContentScan();
    ContentScan(const ContentScan&) = delete;
    ContentScan& operator=(const ContentScan&) = delete;

    void startStream();
    void write(const unsigned char* data, std::size_t length);
    ContentBalance finish();

private:
    struct Scanner;
    std::unique_ptr<Scanner> m_scanner;
};

// The operators that isolate content of that balance from what follows: the prefix goes
// before it (one q more than its stray Qs can undo), the suffix after it (ET, EMC and Q for
// all it left open, back to the page's initial graphics state). Counts past maxOpenCount are
// taken as maxOpenCount.
struct ContentIsolation {
    std::string prefix;
    std::string suffix;
};
ContentIsolation isolationFor(const ContentBalance& balance);
