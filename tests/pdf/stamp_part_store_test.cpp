#include "engine/pdf/pdf_document.h"

#include "support/page_stamp_parts.h"
#include "support/poppler_tools.h"
#include "support/qpdf_check.h"
#include "support/recording_pdf_document.h"
#include "support/sample_pdfs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Guards against a part drawn anew on every page (nothing saved), a part shared by pages whose
// drawing coordinates differ (misplaced on a page of another size or rotation), a part that
// drew nothing placed all the same, a form with a font of its own, and the same page stream
// written once per page.
TEST(StampPartStoreTest, OneFormPerPageGeometryAndOneStreamPerDistinctStamp)
{
    QTemporaryDir folder;
    const QString source = folder.filePath("source.pdf");
    const QString output = folder.filePath("stamped.pdf");
    const SamplePage a4;
    SamplePage letter;
    letter.width = 612;
    letter.height = 792;
    SamplePage a4Turned;
    a4Turned.rotate = 90;
    writeSamplePdf(source, {a4, a4, letter, a4Turned, a4});

    RecordingPdfDocument document;
    document.CreateNewPDF(output);
    document.SetUseVisibleCoords(true);
    document.OpenImportFile(source, 0, "");
    ASSERT_EQ(document.ImportPDFFile(1, 1.0, 1.0), 5);
    std::vector<bool> drawn;
    for (int page = 1; page <= 5; ++page) {
        document.EditPage(page);
        document.SetOrientationEx(document.GetOrientation());
        document.SetFont("Arial", 0, 12, true, 2);
        drawn.push_back(document.beginSharedPart("circle"));
        if (drawn.back()) {
            document.DrawCircle(document.GetPageWidth() / 2, document.GetPageHeight() - 40, 14, PdfDocument::Stroke);
            document.WriteAngleText("Fixed", 0, document.GetPageWidth() / 2, document.GetPageHeight() - 80, 0, 0);
        }
        document.endSharedPart();
        document.WriteAngleText("Varying", 0, 100, 100, 0, 0);
        document.beginSharedPart("nothing");
        document.endSharedPart();
        document.EndPage();
    }
    ASSERT_TRUE(document.CloseFile());
    EXPECT_TRUE(document.events().isEmpty()) << document.eventText().toStdString();
    EXPECT_TRUE(qpdfCheckPasses(output));

    EXPECT_EQ(drawn, (std::vector<bool> {true, false, true, true, false}));
    const std::vector<PageStampParts> stamps = pageStampParts(output);
    ASSERT_EQ(stamps.size(), 5u);
    for (const PageStampParts& stamp : stamps)
        EXPECT_EQ(stamp.sharedParts.size(), 1u);
    EXPECT_EQ(stamps[1].sharedParts, stamps[0].sharedParts);
    EXPECT_EQ(stamps[4].sharedParts, stamps[0].sharedParts);
    EXPECT_NE(stamps[2].sharedParts, stamps[0].sharedParts);
    EXPECT_NE(stamps[3].sharedParts, stamps[0].sharedParts);
    EXPECT_NE(stamps[3].sharedParts, stamps[2].sharedParts);
    // A page reads the names in a stream through its own resources, so the Letter page shares
    // the A4 pages' stream (same bytes) while drawing its own form; the turned page's text lies
    // elsewhere in user space.
    EXPECT_EQ(stamps[1].ownStream, stamps[0].ownStream);
    EXPECT_EQ(stamps[2].ownStream, stamps[0].ownStream);
    EXPECT_EQ(stamps[4].ownStream, stamps[0].ownStream);
    EXPECT_NE(stamps[3].ownStream, stamps[0].ownStream);

    const QList<PdfFontInfo> fonts = pdfFonts(output);
    EXPECT_EQ(std::count_if(fonts.begin(), fonts.end(), [](const PdfFontInfo& font) { return font.embedded; }), 1);
    for (int page = 1; page <= 5; ++page) {
        const QString text = pdfText(output, page);
        EXPECT_TRUE(text.contains("Fixed") && text.contains("Varying"))
            << "page " << page << ": " << text.toStdString();
    }
}
