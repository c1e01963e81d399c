#include "core/globals.h"
#include "support/ink.h"
#include "support/reader_view.h"
#include "support/stamping_fixture.h"

#include <QFile>

namespace {

constexpr double PageWidth = 595;

using BlockStampTest = RedStampFixture;

double centreX(const QRectF& box)
{
    return box.center().x();
}

// Guards against a number outside its circle, a circle narrower than the number, lines that
// are not centred under the number, and a stamp that does not start 25 points from the top.
TEST_F(BlockStampTest, NumberSitsInItsCircleWithTheLinesCentredUnderIt)
{
    form.setDataText(1, QStringLiteral("Counsel"));
    form.setDataText(3, QStringLiteral("Paris"));  // line 2 empty: line 3 follows line 1
    Globals.ind_Largeur_max = 1;

    const QString stamped = stampSample(bodyPages(1));

    const std::vector<PageWord> words = pageWords(stamped, 1);
    const PageWord number = findWord(words, QStringLiteral("12"));
    const PageWord line1 = findWord(words, QStringLiteral("Counsel"));
    const PageWord line3 = findWord(words, QStringLiteral("Paris"));
    ASSERT_FALSE(number.box.isNull());
    ASSERT_FALSE(line1.box.isNull());
    ASSERT_FALSE(line3.box.isNull());
    const QImage page = renderPageInColour(stamped, 1);
    const QRect circle = inkBounds(page, isRedInk, QRect(0, 0, page.width(), int(line1.box.top()) - 1));
    ASSERT_FALSE(circle.isNull());

    EXPECT_NEAR(circle.width(), circle.height(), 2);
    EXPECT_GE(circle.width(), number.box.width() + 9);
    EXPECT_NEAR(circle.top(), 25, 1.5);
    EXPECT_NEAR(QRectF(circle).center().x(), PageWidth / 2, 1.5);
    EXPECT_TRUE(QRectF(circle).contains(number.box));
    EXPECT_NEAR(number.box.center().y(), QRectF(circle).center().y(), 3);
    for (const PageWord& line : {line1, line3}) {
        EXPECT_NEAR(centreX(line.box), PageWidth / 2, 1.5) << line.text.toStdString();
        EXPECT_GT(line.box.top(), circle.bottom() - 1) << line.text.toStdString();
    }
    // No gap where the empty line 2 would be.
    EXPECT_NEAR(line3.box.top() - line1.box.bottom(), 0, 3);
}

// Guards against the frame missing the block, being narrower than the widest text plus 20, or
// leaving out the number.
TEST_F(BlockStampTest, FrameEnclosesTheBlock)
{
    form.setDataText(1, QStringLiteral("Counsel at law"));
    Globals.ind_Largeur_max = 1;
    Globals.fl_withFrame = true;

    const QString stamped = stampSample(bodyPages(1));

    const std::vector<PageWord> words = pageWords(stamped, 1);
    const QRectF number = findWord(words, QStringLiteral("12")).box;
    const QRectF line = findWord(words, QStringLiteral("Counsel")).box | findWord(words, QStringLiteral("law")).box;
    const QRect frame = inkBounds(renderPageInColour(stamped, 1), isRedInk);
    EXPECT_NEAR(frame.width(), line.width() + 20, 2);
    EXPECT_NEAR(QRectF(frame).center().x(), PageWidth / 2, 1.5);
    EXPECT_TRUE(QRectF(frame).contains(number));
    EXPECT_TRUE(QRectF(frame).contains(line));
}

// Guards against a circle or a number being drawn for an empty number field.
TEST_F(BlockStampTest, EmptyNumberFieldDrawsOnlyTheLines)
{
    form.setNumberText(QString());
    form.setDataText(1, QStringLiteral("Counsel"));

    const QString stamped = stampSample(bodyPages(1));

    EXPECT_EQ(firstTextLine(stamped, 1), QStringLiteral("Counsel"));
    const QRectF line = findWord(pageWords(stamped, 1), QStringLiteral("Counsel")).box;
    const QRect ink = inkBounds(renderPageInColour(stamped, 1), isRedInk);
    EXPECT_TRUE(line.adjusted(-1, -1, 1, 1).contains(QRectF(ink)));
}

// Guards against the white and the transparent small circle being swapped, or the white disc
// not covering the page's own content.
TEST_F(BlockStampTest, SmallCircleIsWhiteOrShowsThePageThrough)
{
    SamplePage grey;
    grey.greyTop = true;
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        Globals.fl_petit_rond_trans = transparent;
        const QString stamped = stampSample({grey});
        const QImage page = renderPageInColour(stamped, 1);
        const QRect circle = inkBounds(page, isRedInk, QRect(0, 0, page.width(), 100));
        // Just inside the circle's top, above the number's glyphs.
        const QRgb inside = page.pixel(circle.center().x(), circle.top() + 4);
        if (transparent)
            EXPECT_NEAR(qGray(inside), 128, 20);
        else
            EXPECT_GT(qGray(inside), 240);
        QFile::remove(stamped);
    }
}

}  // namespace
