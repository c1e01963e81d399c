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
#include "support/row_name.h"
#include "support/signed_pdfs.h"
#include "support/test_stamp.h"
#include "support/update_fixtures.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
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
        GoodFixtureRow {PdfFixture::Annotations},
        // qpdf draws the field's value a little apart from where Poppler puts it.
        GoodFixtureRow {PdfFixture::FormWithoutAppearances, false, QRectF(QPointF(55, 205), QPointF(365, 247))},
        // The same, and Poppler draws the radio buttons anew for a form with /NeedAppearances.
        GoodFixtureRow {PdfFixture::AnnotationKinds, false, QRectF(QPointF(55, 205), QPointF(455, 247))},
        GoodFixtureRow {PdfFixture::SignatureField},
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
                 ContentFault::TextEndedByUnknownOperator, ContentFault::OperatorGluedInCompatibility,
                 ContentFault::HexImageGluedToEnd,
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
    bool appended;       // the copy is the source's bytes and an update
    bool warned = false; // qpdf repairs damage while writing the copy whole, and says so
    int signatures = 0;  // valid signatures, in the source and in the copy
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
// section of the wrong kind, offsets that miss the bytes before the header or count from a
// decoy one, a /Prev that loses the source's revision or the objects that only its
// cross-reference stream lists), against a signature lost or a source written whole where an
// update was possible, against an update appended to a file whose end readers would not find,
// and against an update appended to a file with damage that only the whole rewrite repairs.
TEST_P(SourceLayoutTest, CopyIsAppendedWhenTheSourceAllowsIt)
{
    const QString source = writeSourceLayout(GetParam().layout, m_folder.path());
    const QString output = m_folder.filePath("stamped.pdf");
    RecordingPdfDocument document;
    const StampRun run = stampEveryPage(document, source, output);
    ASSERT_TRUE(run.closed) << document.eventText().toStdString();
    EXPECT_EQ(run.pageCount, 2);
    EXPECT_EQ(document.hasWarning(), GetParam().warned) << document.eventText().toStdString();
    EXPECT_EQ(startsWithFile(output, source), GetParam().appended);
    expectRightCopy(source, output, run);
    EXPECT_EQ(validSignatureCount(source), GetParam().signatures);
    EXPECT_EQ(validSignatureCount(output), GetParam().signatures);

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
        LayoutRow {SourceLayout::HybridReference, true}, LayoutRow {SourceLayout::SignedHybridReference, true, false, 1},
        LayoutRow {SourceLayout::EarlyStartxref, true}, LayoutRow {SourceLayout::DecoyHeader, true},
        LayoutRow {SourceLayout::DamagedObject, false, true}),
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

// Guards against an update that changes every page when one is stamped: attributes that pages
// inherit from their page tree were pushed down to every page, which rewrote them all into the
// update (and could refer to an object the update never wrote).
TEST_F(PdfDocumentTest, StampingOnePageChangesOnlyThatPage)
{
    const QString source = fixture(PdfFixture::Inherited);
    RecordingPdfDocument document;
    ASSERT_TRUE(document.CreateNewPDF(output()));
    ASSERT_TRUE(document.OpenImportFile(source, 0, {}));
    ASSERT_EQ(document.ImportPDFFile(1, 1.0, 1.0), 2);
    ASSERT_TRUE(document.EditPage(1));
    ASSERT_GE(document.SetFont("Arial", 0, 12, true, 2), 0);
    ASSERT_TRUE(document.WriteAngleText(testStampText(1), 0, 100, 100, 0, 0));
    ASSERT_TRUE(document.CloseFile()) << document.eventText().toStdString();

    ASSERT_TRUE(startsWithFile(output(), source));
    EXPECT_TRUE(pdfText(output(), 1).contains(testStampText(1)));
    // The objects the update holds: those whose entry leads past the source's bytes, directly or
    // through an object stream.
    OpenedPdf original(source);
    const qint64 sourceSize = QFileInfo(source).size();
    OpenedPdf stamped(output());
    const std::map<QPDFObjGen, QPDFXRefEntry> table = stamped.pdf.getXRefTable();
    const auto inUpdate = [&](const QPDFXRefEntry& entry) {
        if (entry.getType() == 2)
            return table.at(QPDFObjGen(entry.getObjStreamNumber(), 0)).getOffset() >= sourceSize;
        return entry.getType() == 1 && entry.getOffset() >= sourceSize;
    };
    std::set<int> rewritten;
    for (const auto& [id, entry] : original.pdf.getXRefTable()) {
        if (inUpdate(table.at(id)))
            rewritten.insert(id.getObj());
    }
    EXPECT_EQ(rewritten, std::set<int> {original.pages()[0].getObjectHandle().getObjectID()});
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

// Guards against annotations that are counted wrongly, before and after flattening.
TEST_F(PdfDocumentTest, CountsTheAnnotationsLeftOnThePages)
{
    RecordingPdfDocument document;
    document.CreateNewPDF(output());
    document.OpenImportFile(fixture(PdfFixture::Annotations), 0, "");
    ASSERT_EQ(document.ImportPDFFile(1, 1.0, 1.0), 1);
    EXPECT_EQ(document.GetAnnotCount(), 2);
    EXPECT_TRUE(document.FlattenAnnots(0));
    EXPECT_EQ(document.GetAnnotCount(), 1);
    EXPECT_TRUE(document.CloseFile());
}

namespace {

struct FlatteningRow {
    std::string name;
    std::function<QString(const QString& folder)> source;  // writes the source, signing it where the row says
    std::map<std::string, int> keptAnnotations = {}; // on the copy's first page, by subtype
    int fields = -1;                                 // entries of the copy's /Fields; -1: no form is left
    QStringList mergedTexts = {};                    // what the merged appearances write
    std::vector<FixtureRect> inked = {};             // where merged appearances draw dark ink
    std::vector<FixtureRect> faint = {};             // where nothing dark may be seen
    int signatures = 0;                              // valid signatures of the copy
    bool appended = true;                            // the copy is appended to the source
    bool looksUnchanged = false;                     // the page renders as its source's, but for the stamp
};

void PrintTo(const FlatteningRow& row, std::ostream* out)
{
    *out << row.name;
}

QString signedFixture(PdfFixture fixture, const QString& folder, const QString& field)
{
    const QString unsigned_ = writePdfFixture(fixture, folder);
    const QString signedPath = QDir(folder).filePath("signed.pdf");
    const QString failure = signPdf(unsigned_, signedPath, field);
    return failure.isEmpty() ? signedPath : QString();
}

std::map<std::string, int> annotationsBySubtype(QPDFPageObjectHelper& page)
{
    std::map<std::string, int> counts;
    for (QPDFAnnotationObjectHelper& annotation : page.getAnnotations())
        ++counts[annotation.getSubtype()];
    return counts;
}

// The data of the file's embedded files, sorted.
std::vector<std::string> embeddedFiles(QPDF& pdf)
{
    std::vector<std::string> files;
    for (QPDFObjectHandle& object : pdf.getAllObjects()) {
        if (object.isStream() && object.getDict().getKey("/Type").isNameAndEquals("/EmbeddedFile")) {
            const std::shared_ptr<Buffer> data = object.getStreamData();
            files.emplace_back(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Ink darker than mid-grey.
bool hasInk(const QImage& page, const FixtureRect& rect)
{
    // At 72 dpi a pixel is a point; the image's rows run down from the page's top.
    const QRect area {QPoint(int(rect[0]), page.height() - int(rect[3])), QPoint(int(rect[2]) - 1, page.height() - int(rect[1]) - 1)};
    return !inkBounds(page.copy(area), 128).isEmpty();
}

// A filled field without an appearance, in a form that asks readers to draw it, which qpdf's
// generator would draw otherwise than readers do (see writeFilledField): it stays live.
FlatteningRow liveField(const std::string& name, const std::string& fieldEntries, const std::string& formEntries = "")
{
    return {.name = name,
        .source = [=](const QString& folder) { return writeFilledField(folder, fieldEntries, formEntries); },
        .keptAnnotations = {{"/Widget", 1}},
        .fields = 1,
        .looksUnchanged = true};
}

class FlatteningTest : public ::testing::TestWithParam<FlatteningRow> {
protected:
    QTemporaryDir m_folder;
};

} // namespace

// Guards against flattening that loses what an annotation holds beyond its look (a link, an
// attached file, media, a signature field), shows what readers hide, draws a field's value
// with "?" or drops its box, draws a translucent annotation opaque, leaves a merged
// annotation or its pop-up behind, merges a field that qpdf's generator draws otherwise than
// readers do (alignment, comb, wrapping, rotation, auto size and more), or gives up the
// appended update (a signed source's signature would be lost with it), as a warning that its
// own reading of a field tree draws from qpdf would.
TEST_P(FlatteningTest, MergesWhatIsSeenAndKeepsTheRest)
{
    const FlatteningRow& row = GetParam();
    const QString source = row.source(m_folder.path());
    ASSERT_FALSE(source.isEmpty()) << "the source could not be made";
    const QString output = m_folder.filePath("stamped.pdf");
    RecordingPdfDocument document;
    const StampRun run = stampEveryPage(document, source, output);
    ASSERT_TRUE(run.closed) << document.eventText().toStdString();
    EXPECT_FALSE(document.hasError() || document.hasWarning()) << document.eventText().toStdString();
    EXPECT_EQ(startsWithFile(output, source), row.appended) << "the copy is not made the way its source calls for";
    if (row.looksUnchanged) {
        EXPECT_TRUE(stampLiesInItsArea(source, output, 1, run.pages[0]));
    }
    EXPECT_TRUE(qpdfCheckPasses(output));
    EXPECT_EQ(validSignatureCount(output), row.signatures);

    OpenedPdf original(source);
    OpenedPdf copy(output);
    QPDFPageObjectHelper page = copy.pages()[0];
    EXPECT_EQ(annotationsBySubtype(page), row.keptAnnotations);
    // What stays is untouched: the same objects, which the update does not write again.
    QFile copyFile(output);
    ASSERT_TRUE(copyFile.open(QIODevice::ReadOnly));
    const QByteArray update = copyFile.readAll().mid(QFileInfo(source).size() - 1);
    std::set<QPDFObjGen> sourceAnnotations;
    for (QPDFAnnotationObjectHelper& annotation : original.pages()[0].getAnnotations())
        sourceAnnotations.insert(annotation.getObjectHandle().getObjGen());
    for (QPDFAnnotationObjectHelper& annotation : page.getAnnotations()) {
        const QPDFObjGen id = annotation.getObjectHandle().getObjGen();
        EXPECT_TRUE(!row.appended || sourceAnnotations.count(id)) << id.unparse(' ');
        EXPECT_FALSE(row.appended && update.contains(QByteArray("\n") + id.unparse(' ').c_str() + " obj")) << id.unparse(' ');
    }
    EXPECT_EQ(embeddedFiles(copy.pdf), embeddedFiles(original.pdf));

    QPDFObjectHandle form = copy.pdf.getRoot().getKey("/AcroForm");
    QPDFObjectHandle sourceForm = original.pdf.getRoot().getKey("/AcroForm");
    EXPECT_EQ(form.isDictionary() ? int(form.getKey("/Fields").getArrayNItems()) : -1, row.fields);
    if (form.isDictionary()) {
        EXPECT_EQ(form.getKey("/NeedAppearances").unparse(), sourceForm.getKey("/NeedAppearances").unparse());
        EXPECT_EQ(form.getKey("/SigFlags").unparse(), sourceForm.getKey("/SigFlags").unparse());
    }

    const QString popplerText = pdfText(output, 1);
    const QString mupdfPageText = mupdfText(output, 1);
    for (const QString& text : row.mergedTexts) {
        EXPECT_TRUE(popplerText.contains(text)) << popplerText.toStdString();
        EXPECT_TRUE(mupdfPageText.contains(text)) << "MuPDF: " << mupdfPageText.toStdString();
    }
    EXPECT_FALSE(popplerText.contains('?') || mupdfPageText.contains('?')) << popplerText.toStdString() << mupdfPageText.toStdString();
    const QImage popplerPage = renderPdfPage(output, 1, 72);
    const QImage mupdfPage = renderPageWithMupdf(output, 1, 72);
    for (const FixtureRect& rect : row.inked) {
        EXPECT_TRUE(hasInk(popplerPage, rect)) << rect[0] << " " << rect[1];
        EXPECT_TRUE(hasInk(mupdfPage, rect)) << "MuPDF: " << rect[0] << " " << rect[1];
    }
    for (const FixtureRect& rect : row.faint) {
        EXPECT_FALSE(hasInk(popplerPage, rect)) << rect[0] << " " << rect[1];
        EXPECT_FALSE(hasInk(mupdfPage, rect)) << "MuPDF: " << rect[0] << " " << rect[1];
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, FlatteningTest,
    ::testing::Values(
        FlatteningRow {"NoteAndLink", [](const QString& folder) { return writePdfFixture(PdfFixture::Annotations, folder); },
            {{"/Link", 1}}, -1, {}, {fixtureRects::note}},
        FlatteningRow {"LinkAlone", writeLinkOnlyFixture, {{"/Link", 1}}},
        FlatteningRow {"FieldWithoutAppearance",
            [](const QString& folder) { return writePdfFixture(PdfFixture::FormWithoutAppearances, folder); }, {}, -1,
            {fixtureFieldValue}},
        FlatteningRow {"EveryKind", [](const QString& folder) { return writePdfFixture(PdfFixture::AnnotationKinds, folder); },
            {{"/Link", 1}, {"/FileAttachment", 1}, {"/Screen", 1}, {"/Widget", 5}, {"/Square", 1}, {"/Popup", 1}}, 5,
            {fixtureFieldValue, fixtureStampText}, {fixtureRects::stamp, fixtureRects::ink, fixtureRects::chosenRadioButton},
            {fixtureRects::noViewField, fixtureRects::highlight}},
        FlatteningRow {"SignedWithVisibleWidget",
            [](const QString& folder) { return signedFixture(PdfFixture::SignatureField, folder, "Visible"); },
            {{"/Widget", 1}}, 1, {fixtureStampText}, {fixtureRects::stamp, fixtureRects::signatureWidget}, {}, 1},
        FlatteningRow {"SignedWithInvisibleWidget",
            [](const QString& folder) { return signedFixture(PdfFixture::Annotations, folder, QString()); },
            {{"/Link", 1}, {"/Widget", 1}}, 1, {}, {fixtureRects::note}, {}, 1},
        // Bytes after the source's end leave no place for an update: the copy is written whole.
        FlatteningRow {"EveryKindWrittenWhole",
            [](const QString& folder) {
                const QString path = writePdfFixture(PdfFixture::AnnotationKinds, folder);
                appendToFile(path, "Bytes after the end\n");
                return path;
            },
            {{"/Link", 1}, {"/FileAttachment", 1}, {"/Screen", 1}, {"/Widget", 5}, {"/Square", 1}, {"/Popup", 1}}, 5,
            {fixtureFieldValue, fixtureStampText}, {fixtureRects::stamp, fixtureRects::ink, fixtureRects::chosenRadioButton},
            {fixtureRects::noViewField, fixtureRects::highlight}, 0, false},
        liveField("CentredField", "/Q 1"),
        liveField("RightAlignedField", "/Q 2"),
        liveField("FieldCentredByTheForm", "", "/Q 1"),
        liveField("CombField", "/Ff 16777216 /MaxLen 8 /V (8888)"),
        liveField("MultilineField", "/Ff 4096 /Rect [60 560 160 630]"),
        liveField("RotatedField", "/MK << /R 90 >> /Rect [60 400 90 630]"),
        liveField("AutoSizeField", "/DA (/Helv 0 Tf 0 g)"),
        liveField("FieldWithBackground", "/MK << /BG [1 1 0] /BC [1 0 0] >>"),
        liveField("RichTextField", "/Ff 33554432 /RV (<body><p><b>Filled field value</b></p></body>)"),
        liveField("ListBox", "/FT /Ch /Opt [(One) (Two) (Three) (Filled field value)] /TI 2 /Rect [60 560 360 630]"),
        liveField("FontWithDifferences", "",
            "/DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences [70 /X] >> >> >> >>"),
        // Read as no field at all, and without a warning, which would have the copy written whole.
        FlatteningRow {.name = "WidgetWithStreamParent", .source = writeWidgetWithStreamParent,
            .keptAnnotations = {{"/Widget", 1}}, .fields = 1, .looksUnchanged = true}),
    RowName());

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
