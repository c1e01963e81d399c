#include "engine/pdf/content/content_streams.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What listing a page's content streams gave: the streams' numbers and the warnings, or the
// exception thrown.
struct Listing {
    std::vector<std::string> streams;
    std::vector<std::string> warnings;
    std::string thrown;
};

template <typename List>
Listing listingOf(QPDF& pdf, List list)
{
    Listing listing;
    try {
        for (const QPDFObjectHandle& stream : list())
            listing.streams.push_back(stream.getObjGen().unparse(' '));
    } catch (const QPDFExc& exception) {
        listing.thrown = exception.what();
    }
    for (const QPDFExc& warning : pdf.getWarnings())
        listing.warnings.push_back(warning.what());
    return listing;
}

struct ContentsRow {
    const char* name;
    const char* contents;  // S stands for a stream; nullptr for a page without /Contents
    bool ownObject;        // /Contents is an object of its own
    bool parsedAlone;      // /Contents is parsed without the document (an object of no document)
};

// Guards against the page's own listing of its content streams (which the scan and the
// isolation are handed) differing from qpdf's getPageContents: other streams, or other
// warnings about what is not a stream, which decide that a copy is written whole.
TEST(ContentStreamsTest, APageIsListedAsQpdfListsIt)
{
    const ContentsRow rows[] = {
        {"no contents", nullptr, false, false},
        {"null", "null", false, false},
        {"one stream", "S", false, false},
        {"streams in an array", "[S S]", false, false},
        {"an array of its own", "[S S]", true, false},
        {"an empty array", "[]", false, false},
        {"non-streams among the streams", "[S null 4 (text) << /Length 0 >> S 999 0 R]", false, false},
        {"a number", "42", false, false},
        {"a number of its own", "42", true, false},
        {"a dictionary", "<< /Length 3 >>", false, false},
        {"a number of no document", "42", false, true},
        {"non-streams of no document", "[null 7]", false, true},
    };
    for (const ContentsRow& row : rows) {
        SCOPED_TRACE(row.name);
        QPDF pdf;
        pdf.emptyPDF();
        pdf.setSuppressWarnings(true);
        QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 100 100] >>"));
        if (row.contents) {
            std::string text = row.contents;
            QPDFObjectHandle stream = pdf.newStream("q Q");
            const std::string reference = stream.unparse();
            for (std::size_t at = text.find('S'); at != std::string::npos; at = text.find('S', at + reference.size()))
                text.replace(at, 1, reference);
            // qpdf parses a reference only inside an array or a dictionary.
            QPDFObjectHandle contents = text == reference ? stream
                : row.parsedAlone                         ? QPDFObjectHandle::parse(text)
                                                          : QPDFObjectHandle::parse(&pdf, text);
            page.replaceKey("/Contents", row.ownObject ? pdf.makeIndirectObject(contents) : contents);
        }

        const Listing qpdfs = listingOf(pdf, [&] { return QPDFPageObjectHelper(page).getPageContents(); });
        const Listing ours = listingOf(pdf, [&] { return pageContentStreams(page).streams; });
        EXPECT_EQ(ours.streams, qpdfs.streams);
        EXPECT_EQ(ours.warnings, qpdfs.warnings);
        EXPECT_EQ(ours.thrown, qpdfs.thrown);

        const PageContentStreams quiet = pageContentStreams(page, true);
        std::vector<std::string> quietStreams;
        for (const QPDFObjectHandle& stream : quiet.streams)
            quietStreams.push_back(stream.getObjGen().unparse(' '));
        EXPECT_TRUE(pdf.getWarnings().empty());
        EXPECT_EQ(quiet.damaged, !qpdfs.warnings.empty() || !qpdfs.thrown.empty());
        if (qpdfs.thrown.empty()) {
            EXPECT_EQ(quietStreams, qpdfs.streams);
        }
    }
}

} // namespace
