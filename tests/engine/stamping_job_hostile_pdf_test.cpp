#include "core/globals.h"
#include "support/hostile_pdfs.h"
#include "support/reader_view.h"
#include "support/stamping_fixture.h"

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
        form.setAllPagesTicked(true);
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

} // namespace
