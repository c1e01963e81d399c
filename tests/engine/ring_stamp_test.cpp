#include "core/globals.h"
#include "support/ink.h"
#include "support/reader_view.h"
#include "support/stamping_fixture.h"

#include <QFile>

#include <cmath>
#include <numbers>

namespace {

constexpr double PageWidth = 595;

class RingStampTest : public RedStampFixture {
protected:
    void SetUp() override
    {
        RedStampFixture::SetUp();
        Globals.type_Tampon = 2;
    }
};

// The red pixels of a band of the ring: between the radii inner and outer about centre, in the
// directions within 30 degrees of the angle given (0 right, 90 up as the page is seen).
int ringInk(const QImage& page, QPointF centre, double inner, double outer, double angleDegrees)
{
    int count = 0;
    for (int y = int(centre.y() - outer); y <= int(centre.y() + outer); ++y) {
        for (int x = int(centre.x() - outer); x <= int(centre.x() + outer); ++x) {
            const double dx = x + 0.5 - centre.x();
            const double dy = centre.y() - (y + 0.5);
            const double radius = std::hypot(dx, dy);
            double off = std::fmod(std::atan2(dy, dx) * 180 / std::numbers::pi - angleDegrees + 540, 360) - 180;
            if (radius > inner && radius < outer && std::abs(off) < 30 && isRedInk(page.pixel(x, y)))
                ++count;
        }
    }
    return count;
}

// Guards against circles of the wrong size or place, a centre block out of the inner circle
// or out of order, "#i/#n" not replaced page by page, and arcs that are not drawn in the ring.
TEST_F(RingStampTest, CirclesCentreBlockAndArcs)
{
    form.setDataText(1, QStringLiteral("LAW"));
    form.setDataText(2, QStringLiteral("PARIS"));
    form.setDataText(3, QStringLiteral("Piece"));
    form.setDataText(4, QStringLiteral("Page #i/#n"));
    Globals.fl_allPages = true;

    const QString stamped = stampSample(bodyPages(3));

    const QImage page = renderPageInColour(stamped, 2);
    const QRect outer = inkBounds(page, isRedInk);
    EXPECT_NEAR(outer.width(), outer.height(), 2);
    EXPECT_NEAR(outer.top(), 25, 1.5);
    EXPECT_NEAR(QRectF(outer).center().x(), PageWidth / 2, 1.5);
    const QPointF centre = QRectF(outer).center();
    const double outerRadius = outer.width() / 2.0;
    // Along the horizontal through the centre, the inner circle is the second red mark.
    int x = outer.left();
    while (isRedInk(page.pixel(x, int(centre.y()))))
        ++x;
    while (!isRedInk(page.pixel(x, int(centre.y()))))
        ++x;
    const double innerRadius = centre.x() - x;
    EXPECT_NEAR(outerRadius - innerRadius, 14 + 6, 2);  // the larger of the arcs' sizes, plus 6

    const std::vector<PageWord> words = pageWords(stamped, 2);
    const QRectF line3 = findWord(words, QStringLiteral("Piece")).box;
    const QRectF number = findWord(words, QStringLiteral("12")).box;
    const QRectF line4 = findWord(words, QStringLiteral("Page")).box | findWord(words, QStringLiteral("2/3")).box;
    ASSERT_FALSE(line3.isNull());
    ASSERT_FALSE(number.isNull());
    ASSERT_FALSE(findWord(words, QStringLiteral("2/3")).box.isNull());
    for (const QRectF& box : {line3, number, line4}) {
        EXPECT_NEAR(box.center().x(), centre.x(), 1.5);
        for (const QPointF& corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            EXPECT_LT(std::hypot(corner.x() - centre.x(), corner.y() - centre.y()), innerRadius);
    }
    EXPECT_LT(line3.bottom(), number.center().y());
    EXPECT_LT(number.bottom(), line4.center().y());

    const double bandIn = innerRadius + 3;
    const double bandOut = outerRadius - 3;
    EXPECT_GT(ringInk(page, centre, bandIn, bandOut, 90 + 15), 20);  // line 1, left of the top
    EXPECT_GT(ringInk(page, centre, bandIn, bandOut, 90 - 15), 20);  // and right of it
    EXPECT_GT(ringInk(page, centre, bandIn, bandOut, 270 - 15), 20);  // line 2 under the bottom
    EXPECT_GT(ringInk(page, centre, bandIn, bandOut, 270 + 15), 20);
    EXPECT_EQ(ringInk(page, centre, bandIn, bandOut, 0), 0);
    EXPECT_EQ(ringInk(page, centre, bandIn, bandOut, 180), 0);
    EXPECT_FALSE(findWord(pageWords(stamped, 3), QStringLiteral("3/3")).box.isNull());
}

// Guards against the two circles' fill options being swapped or ignored over page content.
TEST_F(RingStampTest, EachCircleIsWhiteOrShowsThePageThrough)
{
    SamplePage grey;
    grey.greyTop = true;
    for (const bool bigTransparent : {false, true}) {
        for (const bool smallTransparent : {false, true}) {
            SCOPED_TRACE(QStringLiteral("big %1 small %2").arg(bigTransparent).arg(smallTransparent).toStdString());
            Globals.fl_grand_rond_trans = bigTransparent;
            Globals.fl_petit_rond_trans = smallTransparent;
            const QString stamped = stampSample({grey});
            const QImage page = renderPageInColour(stamped, 1);
            const QRect outer = inkBounds(page, isRedInk);
            const int y = outer.center().y();
            int x = outer.left();
            while (isRedInk(page.pixel(x, y)))
                ++x;
            const QRgb inRing = page.pixel(x + 3, y);
            while (!isRedInk(page.pixel(x, y)))
                ++x;
            while (isRedInk(page.pixel(x, y)))
                ++x;
            const QRgb inInnerCircle = page.pixel(x + 3, y);
            EXPECT_NEAR(qGray(inRing), bigTransparent ? 128 : 255, 20);
            // A transparent inner circle shows what lies under it: the outer disc when that is white.
            EXPECT_NEAR(qGray(inInnerCircle), smallTransparent && bigTransparent ? 128 : 255, 20);
            QFile::remove(stamped);
        }
    }
}

}  // namespace
