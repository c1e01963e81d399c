#include "engine/pdf/content_balance.h"
#include "engine/pdf/inflated_balance.h"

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
        {"image data ends only at EI between white space", "BI /W 9 /H 1 ID QEI Q EIQ EI\nq", {0, 1, false, 0}},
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
    const ContentIsolation isolation = isolationFor({2, 3, true, 1});
    EXPECT_EQ(isolation.prefix, "q\nq\nq\n");
    EXPECT_EQ(isolation.suffix, "\nET\nEMC\nQ\nQ\nQ\nQ\n");
    const ContentBalance whole = measureContentBalance(isolation.prefix + "Q Q q q q" + isolation.suffix);
    EXPECT_EQ(whole.unmatchedRestores, 0);
    EXPECT_EQ(whole.openSaves, 0);
}

// Guards against a scanner that loses its place where the content is cut into pieces: a page's
// streams are read one after the other, and a string or inline image may go on in the next.
TEST(ContentBalanceTest, FollowsContentAcrossItsStreams)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle contents = QPDFObjectHandle::newArray();
    for (const char* piece : {"q (a string with q and", "Q) Tj BI /W 2 /H 1 /CS /G /BPC 8 ID\nQq", "\nEI Q q q"})
        contents.appendItem(QPDFObjectHandle::newStream(&pdf, piece));
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 100 100] >>");
    page.replaceKey("/Contents", contents);
    QPDFPageObjectHelper helper(pdf.makeIndirectObject(page));

    const ContentBalance balance = measureContentBalance(helper);
    EXPECT_EQ(balance.unmatchedRestores, 0);
    EXPECT_EQ(balance.openSaves, 2);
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
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 100 100] >>");
    page.replaceKey("/Contents", contents);
    QPDFPageObjectHelper helper(pdf.makeIndirectObject(page));

    const std::optional<ContentBalance> inflated = measureInflatedBalance(compressed);
    ASSERT_TRUE(inflated);
    expectSameBalance(*inflated, measureContentBalance(helper));
    EXPECT_EQ(inflated->openSaves, 3);

    const std::string& whole = compressed.back();
    for (const std::string& broken : {whole.substr(0, whole.size() / 2), std::string("q Q"), std::string()})
        EXPECT_FALSE(measureInflatedBalance({compressed[0], broken})) << broken.size() << " bytes";
}
