#include "core/globals.h"
#include "support/hostile_pdfs.h"
#include "support/mupdf_tools.h"
#include "support/poppler_tools.h"
#include "support/qpdf_check.h"
#include "support/reader_view.h"
#include "support/reference_oracle.h"
#include "support/stamping_fixture.h"
#include "support/update_fixtures.h"

#include <qpdf/QPDF.hh>

#include <QDir>

#include <optional>
#include <string>
#include <vector>

namespace {

// Files that a careless or hostile sender makes, run through the whole job with every page
// stamped: the program must survive them, and either write a right copy or report why not and
// leave no file.
class HostilePdfTest : public RedStampFixture {
protected:
    void SetUp() override
    {
        RedStampFixture::SetUp();
        Globals.fl_allPages = true;
    }

    bool errorReported(const QString& part) const
    {
        for (const RecordingUserServices::Prompt& prompt : services.prompts) {
            if (!prompt.isWarning && prompt.explanation.contains(part))
                return true;
        }
        return false;
    }
};

// Guards against a font dictionary half made when the file has no room for new objects:
// the next page referred to it and releasing the document crashed.
TEST_F(HostilePdfTest, FileWithNoRoomForNewObjectsIsReportedWithoutACopy)
{
    run({addSourceBytes(QStringLiteral("top.pdf"), pdfReferringToTopObjectNumber(3))});

    EXPECT_TRUE(errorReported(QStringLiteral("max object id is too high")));
    EXPECT_TRUE(destinationFiles().isEmpty());
    EXPECT_TRUE(services.opened.isEmpty());
}

// Guards against qpdf's recursive walks of the page tree running out of stack: a tree deeper
// than any real document's is refused at the import, one at the bound is copied and stamped.
TEST_F(HostilePdfTest, PageTreeDeeperThanTheBoundIsRefused)
{
    for (const int depth : {1000, 1001, 20000}) {
        SCOPED_TRACE(depth);
        services.prompts.clear();
        const QString name = QStringLiteral("deep %1.pdf").arg(depth);
        run({addSourceBytes(name, pdfWithDeepPageTree(depth))});

        const QStringList copies = destinationFiles().filter(QStringLiteral("deep %1").arg(depth));
        if (depth <= 1000) {
            ASSERT_EQ(copies.size(), 1);
            EXPECT_TRUE(services.prompts.empty());
            EXPECT_EQ(firstTextLine(copy(copies[0]), 1), QStringLiteral("12"));
        } else {
            EXPECT_TRUE(errorReported(QStringLiteral("nested more than 1000 levels deep")));
            EXPECT_TRUE(copies.isEmpty());
        }
    }
}

// The strings of the trailer /ID of a PDF file; nothing when /ID is not an array of strings.
std::optional<std::vector<std::string>> trailerIdStrings(const QString& path)
{
    QPDF pdf;
    pdf.processFile(path.toLocal8Bit().constData());
    QPDFObjectHandle id = pdf.getTrailer().getKey("/ID");
    if (!id.isArray())
        return std::nullopt;
    std::vector<std::string> strings;
    for (QPDFObjectHandle item : id.aitems()) {
        if (!item.isString())
            return std::nullopt;
        strings.push_back(item.getStringValue());
    }
    return strings;
}

// Guards against a malformed file identifier stopping the copy (qpdf's writer refuses
// [null <...>]) or passing into it: the copy gets two strings, without a word to the user.
TEST_F(HostilePdfTest, MalformedTrailerIdIsRebuilt)
{
    for (const char* id : {"[null <0102030405060708>]", "[<0102030405060708>]", "<0102030405060708>", "[1 2]", "[]"}) {
        SCOPED_TRACE(id);
        services.prompts.clear();
        QDir(destFolder).removeRecursively();
        QDir().mkpath(destFolder);
        form.setNumberText(QStringLiteral("12"));
        run({addSourceBytes(QStringLiteral("id.pdf"), pdfWithTrailerId(id))});

        ASSERT_EQ(destinationFiles().size(), 1);
        const QString copied = copy(destinationFiles()[0]);
        EXPECT_TRUE(services.prompts.empty());
        EXPECT_TRUE(qpdfCheckPasses(copied));
        const std::optional<std::vector<std::string>> written = trailerIdStrings(copied);
        ASSERT_TRUE(written);
        ASSERT_EQ(written->size(), 2u);
        EXPECT_EQ((*written)[0].size(), 16u);
        EXPECT_EQ((*written)[1].size(), 16u);
        EXPECT_EQ(firstTextLine(copied, 1), QStringLiteral("12"));
    }
}

struct StrayReferenceRow {
    const char* name;
    StrayReference stray;
};

// Guards against new objects that take a number the source refers to without defining it (the
// page then drew the stamp's form as its image, or its text in the stamp's font, or the
// document information went into a stamp stream's dictionary), against objects that the update
// refers to and never writes (pages that inherit their box fell back to Letter), against the
// source trailer's own entries lost, against numbering whose cost grew with the number a
// reference names, and against a copy written whole (a signature lost) because the source
// refers, or only seems to in a string's bytes, to a number far above its objects: such a
// reference leads nowhere in the copy as in the source.
TEST_F(HostilePdfTest, StrayReferencesKeepLeadingWhereTheyLed)
{
    const StrayReferenceRow rows[] = {
        {"image beyond /Size", StrayReference::ImageBeyondSize},
        {"font beyond /Size", StrayReference::FontBeyondSize},
        {"signed image number", StrayReference::SignedImageBeyondSize},
        {"comment before R", StrayReference::FontAfterComment},
        {"/Info beyond /Size", StrayReference::InfoBeyondSize},
        {"/Info 999999", StrayReference::InfoFarBeyond},
        {"/Foo 5000000 in a page", StrayReference::FarBeyondInPage},
        {"reference in a link's text", StrayReference::ReferenceInLinkText},
        {"/Info 2147483000", StrayReference::InfoNearTheTop},
        {"/Info 2147483647", StrayReference::InfoAtTheTop},
        {"inherited, /Size gap", StrayReference::InheritedWithSizeGap},
        {"own trailer entries", StrayReference::OwnTrailerEntry},
    };
    for (const StrayReferenceRow& row : rows) {
        SCOPED_TRACE(row.name);
        services.prompts.clear();
        QDir(destFolder).removeRecursively();
        QDir().mkpath(destFolder);
        form.setNumberText(QStringLiteral("12"));
        const QString source = addSourceBytes(QStringLiteral("stray.pdf"), pdfWithStrayReference(row.stray));
        run({source});

        ASSERT_EQ(destinationFiles().size(), 1);
        const QString copied = copy(destinationFiles()[0]);
        EXPECT_TRUE(services.prompts.empty());
        EXPECT_TRUE(qpdfCheckPasses(copied));
        EXPECT_TRUE(startsWithFile(copied, source)) << "the copy was written whole";
        EXPECT_TRUE(referencesResolveAsInSource(source, copied));
        for (int page = 1; page <= 2; ++page) {
            EXPECT_EQ(firstTextLine(copied, page), QStringLiteral("12"));
            EXPECT_TRUE(mupdfText(copied, page).contains(QStringLiteral("page text")));
            EXPECT_TRUE(mupdfText(copied, page).contains(QStringLiteral("12")));
            EXPECT_EQ(renderPageInColour(copied, page).size(), QSize(595, 842)) << "the page lost its box";
        }
        QPDF pdf;
        pdf.processFile(copied.toLocal8Bit().constData());
        QPDFObjectHandle trailer = pdf.getTrailer();
        EXPECT_EQ(trailer.getKey("/Info").getKey("/Producer").getUTF8Value(), "Ombrelo");
        if (row.stray == StrayReference::OwnTrailerEntry) {
            EXPECT_EQ(trailer.getKey("/OmbreloTest").getUTF8Value(), "kept");
            EXPECT_EQ(trailer.getKey("/Custom").unparse(), "[ 1 2 3 ]");
        }
    }
}

// Guards against a page of the page tree that is no page dictionary, which the copy kept with
// nothing stamped while the run reported success: the user is told, and the other pages are
// stamped.
TEST_F(HostilePdfTest, PageThatIsNoDictionaryIsReported)
{
    run({addSourceBytes(QStringLiteral("no dictionary.pdf"), pdfWithPageThatIsNoDictionary())});

    EXPECT_TRUE(errorReported(QStringLiteral("Page 1 of the source is damaged (it is not a page dictionary)")));
    ASSERT_EQ(destinationFiles().size(), 1);
    // Readers skip the damaged page: the good one is the only page they show.
    EXPECT_EQ(pdfText(copy(destinationFiles()[0])).simplified(), QStringLiteral("12 page text"));
}

} // namespace
