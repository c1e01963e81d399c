#pragma once

#include <qpdf/QPDFPageObjectHelper.hh>

#include <memory>
#include <string>

// What a page's content leaves open for whatever is drawn after it. Real files close more
// graphics states than they open (a stray Q), leave several open (a cm and a clip still in
// force), stop inside a text object or leave marked content open (possibly an optional-content
// layer that is hidden).
struct ContentBalance {
    int unmatchedRestores = 0;  // Q with no q of the content's own before it
    int openSaves = 0;          // q still open at the end
    bool openText = false;      // ends between BT and ET
    int openMarkedContent = 0;  // BMC/BDC still open at the end
};

// The balance of a page's content, all its content streams taken as one (strings, hex
// strings, names, comments and inline image data are not mistaken for operators). The content
// is decoded and read in bounded pieces, so that content which inflates to gigabytes costs
// time but no memory. Throws qpdf's exception when a content stream cannot be decoded.
ContentBalance measureContentBalance(QPDFPageObjectHelper& page);
// The same for content given as bytes.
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
// all it left open, back to the page's initial graphics state).
struct ContentIsolation {
    std::string prefix;
    std::string suffix;
};
ContentIsolation isolationFor(const ContentBalance& balance);
