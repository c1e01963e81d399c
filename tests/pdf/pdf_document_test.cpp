#include "engine/pdf/pdf_document.h"

#include "support/file_digest.h"
#include "support/french_locale.h"
#include "support/image_compare.h"
#include "support/mupdf_tools.h"
#include "support/pdf_fixtures.h"
#include "support/poppler_tools.h"
#include "support/qpdf_check.h"
#include "support/qt_printers.h"
#include "support/recording_pdf_document.h"
#include "support/test_stamp.h"
#include "support/update_fixtures.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// A PDF file as qpdf reads it, warnings kept quiet.
struct OpenedPdf {
    QPDF pdf;
    explicit OpenedPdf(const QString& path)
    {
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(path).constData());
    }
    std::vector<QPDFPageObjectHelper> pages() { return QPDFPageDocumentHelper(pdf).getAllPages(); }
};

struct GoodFixtureRow {
    PdfFixture fixture;
    bool expectWarning = false;  // qpdf repairs the file and says so
    QRectF mayChange = {};       // where the copy may legitimately look different (points from the top left)
    bool rewritten = false;      // the copy is written whole, not appended to the source
};

// The checks of every stamped copy: qpdf finds nothing wrong, every page is there with its
// text and the stamp's (in Poppler and in MuPDF), and each page renders as its source's with the stamp added.
void expectRightCopy(const QString& source, const QString& output, const StampRun& run, const QRectF& mayChange = {})
{
    EXPECT_TRUE(qpdfCheckPasses(output));
    OpenedPdf stamped(output);
    EXPECT_FALSE(stamped.pdf.isEncrypted());
    ASSERT_EQ(int(stamped.pages().size()), run.pageCount);
    for (int page = 1; page <= run.pageCount; ++page) {
        const QString text = pdfText(output, page);
        EXPECT_TRUE(text.contains(testStampText(page))) << text.toStdString();
        EXPECT_TRUE(text.contains(fixturePageText)) << text.toStdString();
        const QString mupdfPageText = mupdfText(output, page);
        EXPECT_TRUE(mupdfPageText.contains(testStampText(page))) << "MuPDF: " << mupdfPageText.toStdString();
        EXPECT_TRUE(stampLiesInItsArea(source, output, page, run.pages[page - 1], mayChange));
    }
}

void PrintTo(const GoodFixtureRow& row, std::ostream* out)
{
    *out << pdfFixtureName(row.fixture).toStdString();
}

class StampedFixtureTest : public ::testing::TestWithParam<GoodFixtureRow> {
protected:
    QTemporaryDir m_folder;
};

} // namespace

// Guards against a stamp that lands anywhere but the top centre of the page as displayed
// (rotation, crop box, offset media box, inherited attributes), that is moved, clipped or
// hidden by state the page's content leaves open, that changes the page around it, or that
// breaks the file, its fonts, its text or its source; and against stamp parts drawn once
// and shared by the pages that show anything else than drawing them on each page does.
TEST_P(StampedFixtureTest, GivesARightCopy)
{
    const GoodFixtureRow row = GetParam();
    const QString source = writePdfFixture(row.fixture, m_folder.path());
    const QString output = m_folder.filePath("stamped.pdf");
    const QByteArray sourceDigest = fileDigest(source);
    const int sourcePages = int(OpenedPdf(source).pages().size());

    RecordingPdfDocument document;
    const StampRun run = stampEveryPage(document, source, output);

    EXPECT_EQ(document.hasError(), false) << document.eventText().toStdString();
    EXPECT_EQ(document.hasWarning(), row.expectWarning) << document.eventText().toStdString();
    ASSERT_EQ(run.pageCount, sourcePages);
    ASSERT_TRUE(run.closed);
    EXPECT_EQ(fileDigest(source), sourceDigest);
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files).size(), 2) << "a temporary file was left behind";
    EXPECT_EQ(startsWithFile(output, source), !row.rewritten) << "the copy is not made the way its source calls for";
    expectRightCopy(source, output, run, row.mayChange);

    int stampFonts = 0;
    for (const PdfFontInfo& font : pdfFonts(output)) {
        if (!font.embedded)
            continue;
        ++stampFonts;
        EXPECT_TRUE(font.subset && font.unicodeMap) << font.name.toStdString();
        EXPECT_EQ(font.type, "CID TrueType");
    }
    EXPECT_EQ(stampFonts, 1);

    const QString shared = m_folder.filePath("shared.pdf");
    RecordingPdfDocument sharingDocument;
    ASSERT_TRUE(stampEveryPage(sharingDocument, source, shared, QString(), FixedParts::Shared).closed);
    EXPECT_TRUE(qpdfCheckPasses(shared));
    for (int page = 1; page <= sourcePages; ++page) {
        const QImage drawnOnce = renderPdfPage(shared, page, 100);
        const QImage drawnOnEachPage = renderPdfPage(output, page, 100);
        ASSERT_EQ(drawnOnce.size(), drawnOnEachPage.size());
        EXPECT_EQ(differenceBounds(drawnOnce, drawnOnEachPage, 0), QRect()) << "page " << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, StampedFixtureTest,
    ::testing::Values(GoodFixtureRow {PdfFixture::Plain}, GoodFixtureRow {PdfFixture::Rotated90},
        GoodFixtureRow {PdfFixture::Rotated180}, GoodFixtureRow {PdfFixture::Rotated270},
        GoodFixtureRow {PdfFixture::RotatedMinus90}, GoodFixtureRow {PdfFixture::Rotated450},
        GoodFixtureRow {PdfFixture::CropBox}, GoodFixtureRow {PdfFixture::OffsetMediaBox},
        GoodFixtureRow {PdfFixture::Inherited}, GoodFixtureRow {PdfFixture::LeftOpenState},
        GoodFixtureRow {PdfFixture::ExtraRestores}, GoodFixtureRow {PdfFixture::LeftOpenTextAndLayer},
        GoodFixtureRow {PdfFixture::TaggedOpenState},
        GoodFixtureRow {PdfFixture::SeveralStreams}, GoodFixtureRow {PdfFixture::SharedStream},
        GoodFixtureRow {PdfFixture::Annotations, false, {}, true},
        // qpdf draws the field's value a little apart from where Poppler puts it.
        GoodFixtureRow {PdfFixture::FormWithoutAppearances, false, QRectF(QPointF(55, 205), QPointF(365, 247)), true},
        GoodFixtureRow {PdfFixture::OwnerPassword, false, {}, true}, GoodFixtureRow {PdfFixture::BrokenXref, true, {}, true}),
    [](const ::testing::TestParamInfo<GoodFixtureRow>& info) { return pdfFixtureName(info.param.fixture).toStdString(); });

namespace {

struct ContentFaultRow {
    ContentFault fault;
    bool encrypted;  // the copy is written whole, not appended to the source
};

void PrintTo(const ContentFaultRow& row, std::ostream* out)
{
    *out << contentFaultName(row.fault).toStdString() << (row.encrypted ? "Whole" : "Appended");
}

class ContentFaultTest : public ::testing::TestWithParam<ContentFaultRow> {
protected:
    QTemporaryDir m_folder;
};

} // namespace

// Guards against a stamp that content closes off wrongly in place (a string, an array or an
// inline image that swallows it, an operator that stops Poppler's page before it, a reader
// that finds another end of an image's data, a flood of stray Q) or that a hidden layer left
// open hides in MuPDF, on a copy appended to its source and on one written whole.
TEST_P(ContentFaultTest, StampIsSeenInBothReaders)
{
    const ContentFaultRow row = GetParam();
    const QString source = writeContentFaultFixture(row.fault, row.encrypted, m_folder.path());
    const QString output = m_folder.filePath("stamped.pdf");
    RecordingPdfDocument document;
    const StampRun run = stampEveryPage(document, source, output);
    ASSERT_TRUE(run.closed) << document.eventText().toStdString();
    EXPECT_FALSE(document.hasError()) << document.eventText().toStdString();
    EXPECT_FALSE(document.hasWarning()) << document.eventText().toStdString();
    EXPECT_EQ(startsWithFile(output, source), !row.encrypted);
    expectRightCopy(source, output, run);
}

INSTANTIATE_TEST_SUITE_P(Faults, ContentFaultTest,
    ::testing::ValuesIn([] {
        std::vector<ContentFaultRow> rows;
        for (const ContentFault fault : {ContentFault::UnterminatedString, ContentFault::UnterminatedHexString,
                 ContentFault::UnterminatedArray, ContentFault::UnterminatedDictionary, ContentFault::UnterminatedInlineImage,
                 ContentFault::TextEndedByUnknownOperator, ContentFault::HexImageGluedToEnd,
                 ContentFault::ImageHoldingEndThenString, ContentFault::ImageHoldingEndThenComment,
                 ContentFault::ImageHoldingEndThenHexString, ContentFault::FilteredImageHoldingEndWithL,
                 ContentFault::FilteredImageHoldingEndWithLength, ContentFault::FilteredImageHoldingEndWithoutLength,
                 ContentFault::IdOutsideImage, ContentFault::MissingOperand, ContentFault::BareTf, ContentFault::UnknownFilter,
                 ContentFault::StrayRestoreFlood, ContentFault::HiddenLayerLeftOpen, ContentFault::TaggedUnterminatedArray}) {
            rows.push_back({fault, false});
            rows.push_back({fault, true});
        }
        return rows;
    }()),
    [](const ::testing::TestParamInfo<ContentFaultRow>& info) {
        return contentFaultName(info.param.fault).toStdString() + (info.param.encrypted ? "Whole" : "Appended");
    });

namespace {

struct LayoutRow {
    SourceLayout layout;
    bool appended;  // the copy is the source's bytes and an update
};

void PrintTo(const LayoutRow& row, std::ostream* out)
{
    *out << sourceLayoutName(row.layout).toStdString();
}

class SourceLayoutTest : public ::testing::TestWithParam<LayoutRow> {
protected:
    QTemporaryDir m_folder;
};

} // namespace

// Guards against an appended update that readers reject or read wrongly (a cross-reference
// section of the wrong kind, offsets that miss the bytes before the header, a /Prev that
// loses the source's revision), against a source changed in the copy where an update was
// possible, and against an update appended to a file whose end readers would not find.
TEST_P(SourceLayoutTest, CopyIsAppendedWhenTheSourceAllowsIt)
{
    const QString source = writeSourceLayout(GetParam().layout, m_folder.path());
    const QString output = m_folder.filePath("stamped.pdf");
    RecordingPdfDocument document;
    const StampRun run = stampEveryPage(document, source, output);
    ASSERT_TRUE(run.closed) << document.eventText().toStdString();
    EXPECT_EQ(run.pageCount, 2);
    EXPECT_FALSE(document.hasWarning()) << document.eventText().toStdString();
    EXPECT_EQ(startsWithFile(output, source), GetParam().appended);
    expectRightCopy(source, output, run);

    // The update holds what the stamping changed, not the objects it left alone (the catalog,
    // the outlines, the pages' content streams, isolated in place), wherever it writes them
    // plainly (streams always are).
    if (GetParam().appended) {
        OpenedPdf original(source);
        QFile copy(output);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        const QByteArray update = copy.readAll().mid(QFileInfo(source).size() - 1);  // from the source's last end of line
        std::vector<QPDFObjGen> unchangedObjects {
            original.pdf.getRoot().getObjGen(), original.pdf.getRoot().getKey("/Outlines").getObjGen()};
        for (QPDFPageObjectHelper& page : original.pages())
            for (QPDFObjectHandle& stream : page.getPageContents())
                unchangedObjects.push_back(stream.getObjGen());
        EXPECT_GT(unchangedObjects.size(), 2u);
        for (const QPDFObjGen& unchanged : unchangedObjects)
            EXPECT_FALSE(update.contains(QByteArray("\n") + unchanged.unparse(' ').c_str() + " obj")) << unchanged.unparse(' ');

        // Pages whose content needs the same opening share one stream of it, rather than
        // adding one each to the update.
        OpenedPdf stamped(output);
        std::set<QPDFObjGen> openings;
        for (QPDFPageObjectHelper& page : stamped.pages())
            openings.insert(page.getPageContents().front().getObjGen());
        EXPECT_EQ(openings.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SourceLayoutTest,
    ::testing::Values(LayoutRow {SourceLayout::ClassicTable, true}, LayoutRow {SourceLayout::XrefStream, true},
        LayoutRow {SourceLayout::Linearized, true}, LayoutRow {SourceLayout::HeaderAfterStart, true},
        LayoutRow {SourceLayout::StampedBefore, true}, LayoutRow {SourceLayout::GarbageAfterEof, false},
        LayoutRow {SourceLayout::HybridReference, false}),
    [](const ::testing::TestParamInfo<LayoutRow>& info) { return sourceLayoutName(info.param.layout).toStdString(); });

namespace {

class PdfDocumentTest : public ::testing::Test {
protected:
    QString fixture(PdfFixture which) { return writePdfFixture(which, m_folder.path()); }
    QString output() const { return m_folder.filePath("stamped.pdf"); }

    QTemporaryDir m_folder;
};

} // namespace

// Guards against document information that the source's values override, outlines lost in
// the copy, or the source's other information entries dropped.
TEST_F(PdfDocumentTest, DocumentInformationWinsAndOutlinesStay)
{
    RecordingPdfDocument document;
    ASSERT_TRUE(stampEveryPage(document, fixture(PdfFixture::Plain), output()).closed);

    OpenedPdf stamped(output());
    QPDFObjectHandle info = stamped.pdf.getTrailer().getKey("/Info");
    EXPECT_EQ(info.getKey("/Producer").getUTF8Value(), "Ombrelo");
    EXPECT_EQ(info.getKey("/Title").getUTF8Value(), "Source title");
    EXPECT_EQ(info.getKey("/Author").getUTF8Value(), "Source author");
    QPDFOutlineDocumentHelper outlines(stamped.pdf);
    ASSERT_EQ(outlines.getTopLevelOutlines().size(), 2u);
    EXPECT_EQ(outlines.getTopLevelOutlines()[1].getTitle(), "Chapter two");
}

// Guards against a stamp written into a content stream that several pages share, which would
// put every page's stamp on all of them, or shared content copied once per page.
TEST_F(PdfDocumentTest, PagesSharingAContentStreamGetOnlyTheirOwnStamp)
{
    RecordingPdfDocument document;
    ASSERT_TRUE(stampEveryPage(document, fixture(PdfFixture::SharedStream), output()).closed);

    EXPECT_FALSE(pdfText(output(), 1).contains(testStampText(2)));
    EXPECT_FALSE(pdfText(output(), 2).contains(testStampText(1)));
    OpenedPdf stamped(output());
    int copies = 0;
    for (QPDFObjectHandle& object : stamped.pdf.getAllObjects()) {
        if (!object.isStream())
            continue;
        const std::shared_ptr<Buffer> data = object.getStreamData();
        const std::string text(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        copies += text.find("Second font line") != std::string::npos;
    }
    EXPECT_EQ(copies, 1) << "the shared content is written once";
}

// Guards against tagged content moved out of its page, where its structure tree (what screen
// readers and reflow follow) would no longer find it.
TEST_F(PdfDocumentTest, TaggedContentStaysOnItsPage)
{
    RecordingPdfDocument document;
    ASSERT_TRUE(stampEveryPage(document, fixture(PdfFixture::TaggedOpenState), output()).closed);

    OpenedPdf stamped(output());
    Pl_Buffer buffer("page content");
    stamped.pages()[0].pipeContents(&buffer);
    const std::unique_ptr<Buffer> content(buffer.getBuffer());
    const std::string text(reinterpret_cast<const char*>(content->getBuffer()), content->getSize());
    EXPECT_NE(text.find("/MCID 0"), std::string::npos) << text;
    EXPECT_NE(text.find(fixturePageText), std::string::npos) << text;
}

// Guards against new content streams written uncompressed (a large copy) or left unfiltered,
// and against the few bytes that isolate content compressed (which makes them larger).
TEST_F(PdfDocumentTest, NewContentStreamsAreCompressed)
{
    RecordingPdfDocument document;
    ASSERT_TRUE(stampEveryPage(document, fixture(PdfFixture::Plain), output()).closed);

    OpenedPdf stamped(output());
    int compressed = 0;
    for (QPDFPageObjectHelper& page : stamped.pages()) {
        for (QPDFObjectHandle& stream : page.getPageContents()) {
            const bool flate = stream.getDict().getKey("/Filter").isNameAndEquals("/FlateDecode");
            EXPECT_EQ(flate, stream.getStreamData()->getSize() >= 100) << stream.unparse();
            compressed += flate ? 1 : 0;
        }
    }
    EXPECT_GE(compressed, 2) << "the stamps";
}

// Guards against annotations that are counted wrongly, appearances that are not merged, a
// link (which has no appearance) that is lost, or a form whose value disappears because its
// appearance was never generated.
TEST_F(PdfDocumentTest, FlatteningMergesAppearancesAndKeepsLinks)
{
    const QString annotated = fixture(PdfFixture::Annotations);
    RecordingPdfDocument document;
    document.CreateNewPDF(output());
    document.OpenImportFile(annotated, 0, "");
    ASSERT_EQ(document.ImportPDFFile(1, 1.0, 1.0), 1);
    EXPECT_EQ(document.GetAnnotCount(), 2);
    EXPECT_TRUE(document.FlattenAnnots(0));
    EXPECT_EQ(document.GetAnnotCount(), 1);
    ASSERT_TRUE(document.CloseFile());
    OpenedPdf stamped(output());
    std::vector<QPDFAnnotationObjectHelper> annotations = stamped.pages()[0].getAnnotations();
    ASSERT_EQ(annotations.size(), 1u);
    EXPECT_EQ(annotations[0].getSubtype(), "/Link");

    // A link alone has nothing to merge: the page, its annotations and the rest stay as they
    // are, and the copy is appended to the source.
    const QString linked = writeLinkOnlyFixture(m_folder.path());
    RecordingPdfDocument linkDocument;
    ASSERT_TRUE(stampEveryPage(linkDocument, linked, output()).closed);
    EXPECT_TRUE(startsWithFile(output(), linked));
    OpenedPdf linkSource(linked);
    OpenedPdf linkCopy(output());
    std::vector<QPDFAnnotationObjectHelper> links = linkCopy.pages()[0].getAnnotations();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].getObjectHandle().getObjGen(), linkSource.pages()[0].getAnnotations()[0].getObjectHandle().getObjGen());
    EXPECT_EQ(linkCopy.pages()[1].getObjectHandle().getKey("/Annots").isNull(), true);

    RecordingPdfDocument formDocument;
    ASSERT_TRUE(stampEveryPage(formDocument, fixture(PdfFixture::FormWithoutAppearances), output()).closed);
    EXPECT_TRUE(pdfText(output(), 1).contains(fixtureFieldValue));
    OpenedPdf flattenedForm(output());
    EXPECT_TRUE(flattenedForm.pages()[0].getAnnotations().empty());
    EXPECT_FALSE(flattenedForm.pdf.getRoot().hasKey("/AcroForm"));
}

// Guards against a content stream or font dictionary written with the user's decimal comma,
// which corrupts the page (the stamp moves, vanishes or breaks the file).
TEST_F(PdfDocumentTest, StampsRightUnderAFrenchLocale)
{
    const QString source = fixture(PdfFixture::Rotated90);
    StampRun run;
    {
        const ScopedFrenchLocale french;
        ASSERT_TRUE(french.isActive()) << french.failure().toStdString();
        RecordingPdfDocument document;
        run = stampEveryPage(document, source, output());
        ASSERT_TRUE(run.closed) << document.eventText().toStdString();
    }
    EXPECT_TRUE(qpdfCheckPasses(output()));
    EXPECT_TRUE(pdfText(output(), 1).contains(testStampText(1)));
    EXPECT_TRUE(stampLiesInItsArea(source, output(), 1, run.pages[0]));

    OpenedPdf stamped(output());
    Pl_Buffer buffer("page content");
    stamped.pages()[0].pipeContents(&buffer);
    const std::unique_ptr<Buffer> content(buffer.getBuffer());
    const QByteArray text(reinterpret_cast<const char*>(content->getBuffer()), qsizetype(content->getSize()));
    EXPECT_TRUE(text.contains("\n1.5 w\n")) << text.toStdString();
    EXPECT_FALSE(text.contains(',')) << text.toStdString();
}
