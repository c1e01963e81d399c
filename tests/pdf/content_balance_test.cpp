#include "engine/pdf/content/balance_prefetch.h"
#include "engine/pdf/content/content_balance.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string deflated(const std::string& content)
{
    Pl_Buffer buffer("deflated");
    Pl_Flate flate("deflate", &buffer, Pl_Flate::a_deflate);
    flate.write(reinterpret_cast<const unsigned char*>(content.data()), content.size());
    flate.finish();
    const std::unique_ptr<Buffer> data(buffer.getBuffer());
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

void expectSameBalance(const ContentBalance& actual, const ContentBalance& expected)
{
    EXPECT_EQ(actual.unmatchedRestores, expected.unmatchedRestores);
    EXPECT_EQ(actual.openSaves, expected.openSaves);
    EXPECT_EQ(actual.openText, expected.openText);
    EXPECT_EQ(actual.openMarkedContent, expected.openMarkedContent);
    EXPECT_EQ(actual.certain, expected.certain);
}

std::string repeated(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

struct BalanceRow {
    const char* name;
    const char* content;
    ContentBalance balance;
};

} // namespace

// Guards against operators counted where they are not operators (inside strings, comments,
// names or inline image data) or missed across the ways content leaves state open.
TEST(ContentBalanceTest, MeasuresWhatContentLeavesOpen)
{
    const BalanceRow rows[] = {
        {"balanced", "q 1 0 0 1 5 5 cm Q q Q", {}},
        {"two left open", "q 1 0 0 1 5 5 cm q 0 0 9 9 re W n", {0, 2, false, 0}},
        {"stray restores", "Q Q 1 0 0 1 5 5 cm", {2, 0, false, 0}},
        {"stray restore, then saves", "Q q q", {1, 2, false, 0}},
        {"strings and comments", "(q q Q) Tj <51> Tj % Q q\n/q Do", {}},
        {"inline image data", "BI /W 2 /H 1 /CS /G /BPC 8 ID\nQq\nEI q", {0, 1, false, 0}},
        {"image data of its length, whatever it holds", "BI /W 5 /H 1 /CS /G /BPC 8 ID QEIQq EI q", {0, 1, false, 0}},
        {"nested and escaped strings", "(a (q) \\) Q) Tj q", {0, 1, false, 0}},
        {"dictionaries and hex strings", "/P << /MCID 0 >> BDC <71 51> Tj <> Tj EMC", {}},
        {"open text object", "BT /F1 9 Tf (a) Tj", {0, 0, true, 0}},
        {"closed text object", "BT (a) Tj ET", {}},
        {"open marked content", "/OC /L1 BDC /Span BMC EMC", {0, 0, false, 1}},
        {"stray end of marked content", "EMC EMC", {}},
    };
    for (const BalanceRow& row : rows) {
        SCOPED_TRACE(row.name);
        expectSameBalance(measureContentBalance(row.content), row.balance);
    }
}

// Guards against an isolation that does not leave the stack where the page began, whatever
// the content did to it.
TEST(ContentBalanceTest, IsolationReturnsToTheInitialState)
{
    const ContentIsolation isolation = isolationFor({2, 3, true, 1, true});
    EXPECT_EQ(isolation.prefix, "q\nq\nq\n");
    EXPECT_EQ(isolation.suffix, "\nET\nEMC\nQ\nQ\nQ\nQ\n");
    const ContentBalance whole = measureContentBalance(isolation.prefix + "Q Q q q q" + isolation.suffix);
    EXPECT_EQ(whole.unmatchedRestores, 0);
    EXPECT_EQ(whole.openSaves, 0);
}

struct CertaintyRow {
    const char* name;
    std::string content;
    bool certain;
};

void PrintTo(const CertaintyRow& row, std::ostream* out)
{
    *out << row.name;
}

// Guards against content closed off in place where readers read it otherwise than the scan
// (what follows would be swallowed, moved or never drawn), and against clean content taken
// for uncertain (a form in place of a few bytes in an appended update).
TEST(ContentBalanceTest, TellsWhetherReadersReadTheContentAsItDoes)
{
    const std::string image = "BI /W 2 /H 1 /CS /G /BPC 8 ";
    const std::string falseEnd = "a\nEI\n";
    const std::string open = repeated("q ", maxOpenCount);
    const std::string flood = repeated("Q ", maxOpenCount);
    const CertaintyRow rows[] = {
        {"clean content", "q 1 0 0 1 5 5 cm BT /F1 9 Tf (a) Tj [(b) 2 (c)] TJ ET Q % a comment at the end", true},
        {"content left open", "q 0 0 9 9 re W n /OC /L1 BDC BT", true},
        // Ends inside a token.
        {"unterminated string", "BT (never ends) (a (nested) one", false},
        {"unterminated hex string", "BT <4142", false},
        {"unterminated array", "[ /oops", false},
        {"unterminated dictionary", "/P <<", false},
        {"unterminated inline image", image + "ID\na", false},
        {"inline image dictionary without data", image, false},
        {"text object ended by an unknown operator", "BT (a) Tj ETBT", false},
        {"operands left at the end", "1 0 0", false},
        // Inline images: found as readers find their end, or uncertain.
        {"ASCIIHex data to its end", image + "/F /AHx ID\n00 ff>EI Q", true},
        {"ASCIIHex data glued to EI", image + "/F /AHx ID\n00ffEI Q", false},
        {"ASCII85 data to its end", image + "/F /A85 ID\n!<~>\nEI Q", true},
        {"ASCII85 data holding EI before white space", image + "/F /A85 ID\n!EI !~>\nEI Q", false},
        {"binary data of a given length", image + "/F /DCT /L 4 ID\nabcd\nEI Q", true},
        {"binary data of a given /Length", image + "/F [/Fl] /Length 4 ID\nabcd\nEI Q", true},
        {"binary data of no length", image + "/F /DCT ID\nabcd\nEI Q", false},
        {"binary data holding EI then a string", "BI /W 8 /H 1 /CS /G /BPC 8 ID\n" + falseEnd + "(bc\nEI Q", false},
        {"binary data holding EI then a comment", "BI /W 8 /H 1 /CS /G /BPC 8 ID\n" + falseEnd + "%bc\nEI Q", false},
        {"binary data holding EI then a hex string", "BI /W 8 /H 1 /CS /G /BPC 8 ID\n" + falseEnd + "<bc\nEI Q", false},
        {"filtered data holding EI, with /L", image + "/F /Fl /L 8 ID\n" + falseEnd + "(bc\nEI Q", false},
        {"filtered data holding EI, with /Length", image + "/F /Fl /Length 8 ID\n" + falseEnd + "<bc\nEI Q", false},
        {"filtered data holding EI, no length", image + "/F /Fl ID\n" + falseEnd + "%bc\nEI Q", false},
        {"data shorter than its dimensions", image + "ID\naEI Q", false},
        {"data longer than its dimensions", image + "ID\nabc EI Q", false},
        {"image mask and indexed colours", "BI /IM true /W 8 /H 2 ID\nab EI BI /W 2 /H 1 /CS [/I /RGB 1 <00ff>] /BPC 8 ID\nab EI", true},
        {"colour space of the page's resources", "BI /W 2 /H 1 /CS /CS0 /BPC 8 ID\nab EI", false},
        {"key written with #-escapes", "BI /W#69dth 2 /H 1 /CS /G /BPC 8 ID\nab EI", false},
        {"carriage return and line feed after ID", image + "ID\r\nab EI", false},
        {"EI followed by a name", image + "ID\nab EI/Foo", false},
        {"ID outside an inline image", "ID\nq 0.2 0 0 0.2 0 0 cm", false},
        {"EI outside an inline image", "q EI Q", false},
        // Operators and operands.
        {"colour missing an operand", "0 0 rg", false},
        {"bare Tf", "BT Tf (a) Tj ET", false},
        {"more operands than needed", "0 0 0 0 rg", true},
        {"32 operands", repeated("1 ", 31) + "0 g", true},
        {"33 operands", repeated("1 ", 32) + "0 g", false},
        {"unknown operator", "q foo Q", false},
        {"word longer than any operator", "q Tjunknown Q", false},
        // pdf.js splits a word at the longest operator it knows, inside BX … EX too.
        {"unknown operator in a compatibility section", "BX foo EX", false},
        {"q glued to a word in a compatibility section", "BX qz EX 0.25 0 0 0.25 0 0 cm", false},
        {"BDC glued to a word in a compatibility section", "BX /OC /L1 BDCx EX", false},
        {"compatibility section of known operators", "BX q Q EX", true},
        {"true as an operand", "true 0 g", false},
        {"true inside an array", "[true] 0 d", true},
        {"number written oddly", "1-2 0 0 rg", false},
        {"number glued to an operator", "0 0 0rg", false},
        {"operator inside an array", "[ q ] 0 d", false},
        {"lone closing parenthesis", "q ) Q", false},
        {"procedure braces", "{ }", false},
        {"lone greater-than sign", "q > Q", false},
        {"array closed as a dictionary", "[ 1 >> 0 d", false},
        // Bounds.
        {"stray Q up to the bound", flood, true},
        {"stray Q past the bound", flood + "Q", false},
        {"q open up to the bound", open, true},
        {"q open past the bound", open + "q", false},
        {"marked content past the bound", repeated("/P BMC ", maxOpenCount + 1), false},
        {"strings nested past the bound", "(" + repeated("(", maxOpenCount) + repeated(")", maxOpenCount + 1) + " Tj", false},
        {"arrays nested to the bound", repeated("[", 64) + repeated("]", 64) + " 0 d", true},
        {"arrays nested past the bound", repeated("[", 65) + repeated("]", 65) + " 0 d", false},
    };
    for (const CertaintyRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(measureContentBalance(row.content).certain, row.certain);
    }
}

// Guards against a scan whose state grows with what the content leaves open: the counts and
// the operators that close them stop at the bound, however many there are.
TEST(ContentBalanceTest, CountsStopAtTheirBound)
{
    const ContentBalance flood = measureContentBalance(repeated("Q ", 100000) + repeated("q ", 100000) + repeated("/P BMC ", 100000));
    EXPECT_FALSE(flood.certain);
    EXPECT_EQ(flood.unmatchedRestores, maxOpenCount);
    EXPECT_EQ(flood.openSaves, maxOpenCount);
    EXPECT_EQ(flood.openMarkedContent, maxOpenCount);
    const ContentIsolation isolation = isolationFor({1000000, 1000000, true, 1000000, false});
    EXPECT_EQ(isolation.prefix.size(), 2u * (maxOpenCount + 1));
    EXPECT_LE(isolation.suffix.size(), 4u * (3 * maxOpenCount + 3));
    EXPECT_FALSE(measureContentBalance(std::string(1000000, '(')).certain);
}

struct StreamsRow {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<const char*> filters;  // each piece's filter ("" for none)
    ContentBalance balance;
};

// Guards against a scanner that loses its place where the content is cut into pieces (a
// page's streams are read one after the other, and a string may go on in the next), that
// trusts a joint which readers read otherwise than qpdf joins the streams, or that fails a
// page whose content qpdf cannot decode, which must be drawn as a form rather than refused.
TEST(ContentBalanceTest, FollowsContentAcrossItsStreams)
{
    const StreamsRow rows[] = {
        {"string across streams", {"q (a string with q and", "Q) Tj q q"}, {"", ""}, {0, 3, false, 0, true}},
        {"operands across streams", {"q 1 0 0 1", "5 5 cm"}, {"", ""}, {0, 1, false, 0, true}},
        {"comment going on into the next stream", {"q % comment", "Q", "\nq"}, {"", "", ""}, {0, 2, false, 0, true}},
        {"escape across streams", {"(a\\", ") Tj"}, {"", ""}, {0, 0, false, 0, false}},
        {"inline image ending with its stream", {"BI /W 2 /H 1 /CS /G /BPC 8 ID\nQq\nEI", "q"}, {"", ""}, {0, 1, false, 0, true}},
        {"inline image across streams", {"BI /W 2 /H 1 /CS /G /BPC 8 ID\nQq", "\nEI Q q q"}, {"", ""}, {1, 2, false, 0, false}},
        {"unknown filter", {"q", "Q Q"}, {"", "/NoSuchDecode"}, {0, 1, false, 0, false}},
        {"undecodable data", {"q", "zz not hexadecimal"}, {"", "/ASCIIHexDecode"}, {0, 1, false, 0, false}},
    };
    for (const StreamsRow& row : rows) {
        SCOPED_TRACE(row.name);
        QPDF pdf;
        pdf.emptyPDF();
        pdf.setSuppressWarnings(true);
        std::vector<QPDFObjectHandle> streams;
        for (std::size_t i = 0; i < row.pieces.size(); ++i) {
            QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf);
            const QPDFObjectHandle filter
                = *row.filters[i] ? QPDFObjectHandle::newName(row.filters[i]) : QPDFObjectHandle::newNull();
            stream.replaceStreamData(row.pieces[i], filter, QPDFObjectHandle::newNull());
            streams.push_back(stream);
        }
        expectSameBalance(measureContentBalance(streams), row.balance);
    }
}

// Guards against the scan that inflates raw content itself (the one that runs ahead on worker
// threads for an appended copy) reading content otherwise than the scan through qpdf (the
// joints between streams, content longer than one inflated piece), and against it trusting
// content that does not inflate to its end, which must go to qpdf to be reported.
TEST(ContentBalanceTest, InflatedContentReadsAsQpdfDecodesIt)
{
    std::string longRun;
    for (int i = 0; i < 40000; ++i)
        longRun += "q 1 0 0 1 5 5 cm Q ";
    const std::vector<std::string> pieces {"Q q (a string with q and", "Q) Tj BT BI /W 2 /H 1 /CS /G /BPC 8 ID\nQq",
        "\nEI q", longRun + "/OC /L1 BDC q"};
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle contents = QPDFObjectHandle::newArray();
    std::vector<std::string> compressed;
    for (const std::string& piece : pieces) {
        compressed.push_back(deflated(piece));
        QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf);
        stream.replaceStreamData(compressed.back(), QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
        contents.appendItem(stream);
    }

    const std::optional<ContentBalance> inflated = measureInflatedBalance(compressed);
    ASSERT_TRUE(inflated);
    expectSameBalance(*inflated, measureContentBalance(contents.getArrayAsVector()));
    EXPECT_EQ(inflated->openSaves, 3);

    const std::string& whole = compressed.back();
    for (const std::string& broken : {whole.substr(0, whole.size() / 2), std::string("q Q"), std::string()})
        EXPECT_FALSE(measureInflatedBalance({compressed[0], broken})) << broken.size() << " bytes";
}
