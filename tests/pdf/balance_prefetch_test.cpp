#include "engine/pdf/content/balance_prefetch.h"
#include "engine/pdf/content/content_streams.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Guards against a scan that throws on a worker thread ending the program instead of the
// measure of that page throwing on the calling thread, where the page's isolation reports it;
// and against the other pages read ahead with it losing their balance.
TEST(BalancePrefetchTest, AScanThatThrowsOnAWorkerThrowsFromTheMeasureOfItsPage)
{
    QPDF pdf;
    pdf.emptyPDF();
    for (const char* content : {"q q", "% the scan throws here", "Q"}) {
        QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, content);
        stream.replaceStreamData(std::string(content), QPDFObjectHandle::newName("/FlateDecode"),
                                 QPDFObjectHandle::newNull());
        QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 100 100] >>");
        page.replaceKey("/Contents", stream);
        pdf.addPage(pdf.makeIndirectObject(page), false);
    }
    // The stand-in scan reads the (uncompressed) bytes as the count of q in them.
    BalancePrefetch prefetch(pdf, [](const std::vector<std::string>& raw) -> std::optional<ContentBalance> {
        if (raw.at(0).find("throws") != std::string::npos)
            throw std::runtime_error("scan failed");
        ContentBalance balance;
        balance.openSaves = int(std::count(raw.at(0).begin(), raw.at(0).end(), 'q'));
        return balance;
    });
    std::vector<QPDFPageObjectHelper> pages;
    for (const QPDFObjectHandle& page : pdf.getAllPages())
        pages.emplace_back(page);
    const auto measure = [&](std::size_t index) {
        return prefetch.measure(pages[index], pageContentStreams(pages[index].getObjectHandle()).streams);
    };

    EXPECT_EQ(measure(0).openSaves, 2);
    EXPECT_THROW(
        try { measure(1); } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "scan failed");
            throw;
        },
        std::runtime_error);
    EXPECT_EQ(measure(2).openSaves, 0);
}

}  // namespace
