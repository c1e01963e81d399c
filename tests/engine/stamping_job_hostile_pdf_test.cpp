#include "core/globals.h"
#include "support/hostile_pdfs.h"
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

} // namespace
