#include "core/globals.h"
#include "support/ink.h"
#include "support/page_stamp_parts.h"
#include "support/reader_view.h"
#include "support/stamping_fixture.h"

namespace {

class StampPartSharingTest : public RedStampFixture {
protected:
    void SetUp() override
    {
        RedStampFixture::SetUp();
        Globals.fl_allPages = true;
    }
};

// Guards against ring parts drawn again on every page, or shared by pages of another size or
// rotation (where they would be misplaced), and against a part missing from a page.
TEST_F(StampPartSharingTest, RingPartsAreSharedByThePagesOfOneGeometry)
{
    Globals.type_Tampon = 2;
    form.setDataText(1, QStringLiteral("LAW"));
    form.setDataText(3, QStringLiteral("Piece"));
    std::vector<SamplePage> pages(5);
    pages[2].width = 612;
    pages[2].height = 792;
    pages[3].rotate = 90;

    const QString stamped = stampSample(pages);

    const std::vector<PageStampParts> parts = pageStampParts(stamped);
    ASSERT_EQ(parts.size(), 5u);
    for (const PageStampParts& page : parts)
        EXPECT_EQ(page.sharedParts.size(), 2u);  // the circles with line 3, and the arcs
    EXPECT_EQ(parts[1].sharedParts, parts[0].sharedParts);
    EXPECT_EQ(parts[4].sharedParts, parts[0].sharedParts);
    EXPECT_NE(parts[2].sharedParts, parts[0].sharedParts);
    EXPECT_NE(parts[3].sharedParts, parts[0].sharedParts);
    EXPECT_NE(parts[3].sharedParts, parts[2].sharedParts);
    for (int page = 1; page <= 5; ++page) {
        const std::vector<PageWord> words = pageWords(stamped, page);
        EXPECT_FALSE(findWord(words, QStringLiteral("Piece")).box.isNull()) << "page " << page;
        EXPECT_FALSE(findWord(words, QStringLiteral("12")).box.isNull()) << "page " << page;
    }
}

// Guards against a part keyed without the measures that the page's number leads to: from 999
// to 1000 the number's circle grows, and the circle drawn for 999 would not hold 1000.
TEST_F(StampPartSharingTest, BlockCircleFollowsTheWidthOfEachPagesNumber)
{
    form.setNumberText(QStringLiteral("999"));
    form.setDataText(1, QStringLiteral("Counsel"));
    Globals.fl_Increment = true;

    const QString stamped = stampSample(bodyPages(3));

    const std::vector<PageStampParts> parts = pageStampParts(stamped);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_NE(parts[1].sharedParts, parts[0].sharedParts);
    EXPECT_EQ(parts[2].sharedParts, parts[1].sharedParts);  // 1000 and 1001 are as wide
    EXPECT_NE(parts[2].ownStream, parts[1].ownStream);

    for (const int page : {1, 2}) {
        const QString printed = page == 1 ? QStringLiteral("999") : QStringLiteral("1000");
        const PageWord number = findWord(pageWords(stamped, page), printed);
        ASSERT_FALSE(number.box.isNull()) << "page " << page;
        const QImage image = renderPageInColour(stamped, page);
        const QRect circle = inkBounds(image, isRedInk, QRect(0, 0, image.width(), int(number.box.bottom()) + 8));
        EXPECT_GE(circle.width(), number.box.width() + 9) << "page " << page;
    }
}

// Guards against the same stamp on every page written as one stream per page.
TEST_F(StampPartSharingTest, PagesWithTheSameStampShareOneStream)
{
    form.setDataText(1, QStringLiteral("Counsel"));

    const QString stamped = stampSample(bodyPages(3));

    const std::vector<PageStampParts> parts = pageStampParts(stamped);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1].ownStream, parts[0].ownStream);
    EXPECT_EQ(parts[2].ownStream, parts[0].ownStream);
    EXPECT_EQ(parts[2].sharedParts, parts[0].sharedParts);
}

}  // namespace
