#include "core/globals.h"
#include "support/image_compare.h"
#include "support/ink.h"
#include "support/reader_view.h"
#include "support/stamping_fixture.h"

#include <QFile>

#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr double PageWidth = 595;

class StampPlacementTest : public RedStampFixture {
protected:
    // The box of the number "12" on the first page of a fresh stamped copy.
    QRectF numberBox()
    {
        form.setNumberText(QStringLiteral("12"));
        const QString stamped = stampSample(bodyPages(1));
        const QRectF box = findWord(pageWords(stamped, 1), QStringLiteral("12")).box;
        QFile::remove(stamped);
        return box;
    }
};

// Guards against a stamp at the wrong one of the five places: the block's edge 25 points from
// the page's edge at the sides, the middle in the centre, halfway between in the two others.
TEST_F(StampPlacementTest, FivePlacesAcrossThePage)
{
    std::map<int, QRectF> boxes;
    for (int position = -2; position <= 2; ++position) {
        Globals.Position = position;
        boxes[position] = numberBox();
        ASSERT_FALSE(boxes[position].isNull()) << position;
    }
    EXPECT_NEAR(boxes[-2].left(), 25, 1);
    EXPECT_NEAR(boxes[2].right(), PageWidth - 25, 1);
    EXPECT_NEAR(boxes[0].center().x(), PageWidth / 2, 1);
    EXPECT_NEAR(boxes[-1].center().x(), (boxes[-2].center().x() + PageWidth / 2) / 2, 1);
    EXPECT_NEAR(boxes[1].center().x(), (boxes[2].center().x() + PageWidth / 2) / 2, 1);
    for (int position = -2; position <= 2; ++position)
        EXPECT_NEAR(boxes[position].top(), boxes[0].top(), 0.5) << position;
    Globals.Position = 7;
    EXPECT_NEAR(numberBox().center().x(), PageWidth / 2, 1);
}

// Guards against the offset moving the stamp up, sideways or by another distance.
TEST_F(StampPlacementTest, OffsetMovesTheStampDown)
{
    const QRectF upright = numberBox();
    Globals.delta_Y = 40;
    const QRectF lowered = numberBox();
    EXPECT_NEAR(lowered.top() - upright.top(), 40, 0.5);
    EXPECT_NEAR(lowered.left(), upright.left(), 0.5);
}

// Guards against a stamp turned the wrong way or about the wrong point: a positive angle
// turns it clockwise as the page is seen.
TEST_F(StampPlacementTest, PositiveAngleTurnsClockwise)
{
    form.setNumberText(QString());
    form.setDataText(1, QStringLiteral("WWWWWWWWWWWWWWWW"));
    form.setSizeText(1, QStringLiteral("20"));
    Globals.delta_Y = 200;  // room above the turned line
    for (const double angle : {30.0, 90.0}) {
        SCOPED_TRACE(angle);
        Globals.angleRot = angle;
        const QString stamped = stampSample(bodyPages(1));
        const QImage page = renderPageInColour(stamped, 1);
        const QRect ink = inkBounds(page, isRedInk);
        ASSERT_FALSE(ink.isNull());
        // The ends of the line: its first and last thirds, by x at 30 degrees, by y at 90.
        const bool tall = angle == 90.0;
        const QRect first = tall ? QRect(ink.left(), ink.top(), ink.width(), ink.height() / 3)
                                 : QRect(ink.left(), ink.top(), ink.width() / 3, ink.height());
        const QRect last = tall ? QRect(ink.left(), ink.bottom() - ink.height() / 3, ink.width(), ink.height() / 3)
                                : QRect(ink.right() - ink.width() / 3, ink.top(), ink.width() / 3, ink.height());
        const QPointF start = inkCentroid(page, isRedInk, first);
        const QPointF end = inkCentroid(page, isRedInk, last);
        const double turned = std::atan2(end.y() - start.y(), end.x() - start.x()) * 180 / std::numbers::pi;
        EXPECT_NEAR(turned, angle, 4);
        EXPECT_NEAR(QRectF(ink).center().x(), PageWidth / 2, 6);  // turned about the block's centre
        QFile::remove(stamped);
    }
}

// Guards against a stamp off the top of what the reader sees on a page with /Rotate 90, whose
// displayed width is its media box's height.
TEST_F(StampPlacementTest, RotatedPageIsStampedAtItsDisplayedTop)
{
    SamplePage turned;
    turned.rotate = 90;
    turned.text = QStringLiteral("body 1");

    const QString stamped = stampSample({turned});

    const QImage page = renderPageInColour(stamped, 1);
    ASSERT_EQ(page.width(), 842);
    const QRect circle = inkBounds(page, isRedInk);
    EXPECT_NEAR(circle.top(), 25, 1.5);
    EXPECT_NEAR(QRectF(circle).center().x(), 842 / 2.0, 1.5);
    const QRectF number = findWord(pageWords(stamped, 1), QStringLiteral("12")).box;
    EXPECT_TRUE(QRectF(circle).contains(number));
}

// Guards against pages outside the page list being changed in any way a reader could see.
TEST_F(StampPlacementTest, UnlistedPagesAreLeftAsTheyWere)
{
    form.setOnlyPagesTicked(true);
    form.setPageListText(QStringLiteral("2"));
    const QString source = addSource(QStringLiteral("three.pdf"), bodyPages(3));

    run({source});

    const QString stamped = copy(QStringLiteral("Piece 12 to 12 - three.pdf"));
    EXPECT_TRUE(imagesAlike(renderPageInColour(stamped, 1), renderPageInColour(source, 1), 0));
    EXPECT_FALSE(imagesAlike(renderPageInColour(stamped, 2), renderPageInColour(source, 2), 0));
    EXPECT_TRUE(imagesAlike(renderPageInColour(stamped, 3), renderPageInColour(source, 3), 0));
    EXPECT_EQ(firstTextLine(stamped, 2), QStringLiteral("12"));
}

}  // namespace
