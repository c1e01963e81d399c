#include "ui/main_window/stamp_preview_painter.h"

#include "core/globals.h"
#include "support/fresh_globals.h"
#include "support/row_name.h"
#include "ui/main_window/preview_text_metrics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace Metrics = PreviewTextMetrics;

const QSize Canvas(740, 223);

StampFields fields(std::initializer_list<QString> texts, std::array<double, 7> sizes = {20, 14, 12, 10, 10, 10, 10})
{
    StampFields result;
    size_t i = 0;
    for (const QString& text : texts)
        result.texts[i++] = text;
    result.sizes = sizes;
    return result;
}

std::vector<const PreviewShape*> shapesOf(const StampGroup& group, PreviewShape::Kind kind)
{
    std::vector<const PreviewShape*> result;
    for (const PreviewShape& shape : group.shapes)
        if (shape.kind == kind)
            result.push_back(&shape);
    return result;
}

const PreviewShape* textShape(const StampGroup& group, const QString& text)
{
    for (const PreviewShape* shape : shapesOf(group, PreviewShape::Kind::Text))
        if (shape->text == text)
            return shape;
    return nullptr;
}

PreviewPlacement paintInto(QImage& image, const StampFields& stamp)
{
    image = QImage(Canvas, QImage::Format_ARGB32);
    QPainter painter(&image);
    return paintStampPreview(painter, Canvas, stamp);
}

// Pixels in the rectangle that are not (almost) white: ink of the sample sentence or the stamp.
int inkIn(const QImage& image, const QRect& area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                ++ink;
    return ink;
}

// Paints the stamp with a circle's transparency flag set, then cleared: the sample sentence
// shows through the band while the circle is transparent and not at all while it is white.
void expectSentenceHiddenOnlyByWhiteFill(bool& transparent, const StampFields& stamp, const QRect& band)
{
    QImage image;
    transparent = true;
    paintInto(image, stamp);
    EXPECT_GT(inkIn(image, band), 0);
    transparent = false;
    paintInto(image, stamp);
    EXPECT_EQ(inkIn(image, band), 0);
}

class StampPreviewTest : public FreshGlobals {};

// Guards against a block stamp whose circle, number or lines leave the places the user expects.
TEST_F(StampPreviewTest, BlockStampWithTheNumberOneAtSizeTwenty)
{
    const StampGroup group = layoutStampPreview(fields({"1", "ME & OTHERS LLP"}));
    const auto circles = shapesOf(group, PreviewShape::Kind::Oval);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_DOUBLE_EQ(circles[0]->width, 40.0);
    EXPECT_DOUBLE_EQ(circles[0]->y, 30.0);
    EXPECT_TRUE(circles[0]->whiteFill);
    EXPECT_DOUBLE_EQ(textShape(group, "1")->y, 30.0 + Metrics::ascent(20) / 2.0);
    EXPECT_DOUBLE_EQ(textShape(group, "ME & OTHERS LLP")->y, 67.0);
    EXPECT_EQ(group.shapes.front().kind, PreviewShape::Kind::Oval) << "the number lies over the circle's fill";
}

// Guards against a circle narrower than a wide number.
TEST_F(StampPreviewTest, WideNumberWidensTheCircle)
{
    const StampGroup group = layoutStampPreview(fields({"2024-117"}));
    const double numberWidth = Metrics::width("2024-117", 20);
    ASSERT_GT(numberWidth / 2.0, 15.0);
    EXPECT_DOUBLE_EQ(shapesOf(group, PreviewShape::Kind::Oval)[0]->width, numberWidth + 10.0);
}

// Guards against an empty number leaving a gap or drawing an empty circle.
TEST_F(StampPreviewTest, BlockStampWithoutNumberStartsWithItsFirstLine)
{
    const StampGroup group = layoutStampPreview(fields({"", "", "Associated Lawyers", "", "75000 PARIS"}));
    EXPECT_TRUE(shapesOf(group, PreviewShape::Kind::Oval).empty());
    EXPECT_DOUBLE_EQ(textShape(group, "Associated Lawyers")->y, 25.0);
    EXPECT_DOUBLE_EQ(textShape(group, "75000 PARIS")->y, 25.0 + 12.0 + 2.0) << "an empty line takes no room";
}

// Guards against a wrong frame around an empty block stamp.
TEST_F(StampPreviewTest, FrameOfTheEmptyBlockStamp)
{
    Globals.fl_withFrame = true;
    const StampGroup group = layoutStampPreview(fields({}));
    const auto frames = shapesOf(group, PreviewShape::Kind::Rectangle);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_DOUBLE_EQ(frames[0]->y, 12.5);
    EXPECT_DOUBLE_EQ(frames[0]->width, 15.0);
    EXPECT_DOUBLE_EQ(frames[0]->height, 15.0);
    EXPECT_DOUBLE_EQ(group.height, 27.0);
    EXPECT_DOUBLE_EQ(group.width, 20.0);
}

struct WidestFieldCase {
    const char* name;
    std::array<const char*, 7> texts;
    int expected;
};

void PrintTo(const WidestFieldCase& row, std::ostream* out)
{
    *out << row.name;
}

class WidestFieldTest : public FreshGlobals, public ::testing::WithParamInterface<WidestFieldCase> {};

// Guards against the stamping job measuring the wrong field for the width of the block stamp.
TEST_P(WidestFieldTest, BlockStampNamesTheFirstOfTheWidestFields)
{
    StampFields stamp;
    for (size_t i = 0; i < 7; ++i)
        stamp.texts[i] = QString::fromUtf8(GetParam().texts[i]);
    stamp.sizes = {10, 10, 10, 10, 10, 10, 10};
    Globals.ind_Largeur_max = 5;
    layoutStampPreview(stamp);
    EXPECT_EQ(Globals.ind_Largeur_max, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WidestFieldTest, ::testing::Values(
    WidestFieldCase{"NumberWidest", {"123456789", "12", "", "", "", "", ""}, 0},
    WidestFieldCase{"LineAsWideAsTheNumberKeepsZero", {"ABC", "ABC", "", "", "", "", ""}, 0},
    WidestFieldCase{"FirstOfTwoEquallyWideLines", {"1", "a", "WIDE", "b", "WIDE", "", ""}, 2},
    WidestFieldCase{"EmptyNumberAndLines", {"", "", "", "", "", "", ""}, 0},
    WidestFieldCase{"EmptyNumberFirstWidestLine", {"", "", "x", "", "", "", "much wider"}, 6}),
    RowName());

// Guards against the index keeping a line that has been emptied since the last paint.
TEST_F(StampPreviewTest, WidestFieldFollowsTheFields)
{
    StampFields stamp = fields({"12", "Associated Lawyers"});
    layoutStampPreview(stamp);
    EXPECT_EQ(Globals.ind_Largeur_max, 1);
    stamp.texts[1].clear();
    layoutStampPreview(stamp);
    EXPECT_EQ(Globals.ind_Largeur_max, 0);
}

// Guards against the ring stamp overwriting the index that the block stamp's job relies on.
TEST_F(StampPreviewTest, RingStampLeavesTheWidestFieldAlone)
{
    Globals.type_Tampon = 2;
    Globals.ind_Largeur_max = 4;
    layoutStampPreview(fields({"1", "a very long first line of the ring"}));
    EXPECT_EQ(Globals.ind_Largeur_max, 4);
}

// Guards against a ring whose inner circle is placed from a line 4 that is not there.
TEST_F(StampPreviewTest, RingWithoutLine4CentresOnTheNumberAndLine3)
{
    Globals.type_Tampon = 2;
    const StampGroup group = layoutStampPreview(fields({"12", "ME & OTHERS", "Lawyers", "Piece n°"}));
    const auto circles = shapesOf(group, PreviewShape::Kind::Oval);
    ASSERT_EQ(circles.size(), 2u);
    const PreviewShape* number = textShape(group, "12");
    const PreviewShape* line3 = textShape(group, "Piece n°");
    EXPECT_DOUBLE_EQ(circles[1]->y, (number->y + line3->y - Metrics::ascent(10)) / 2.0);
    EXPECT_DOUBLE_EQ(circles[0]->y, circles[1]->y) << "both circles share their centre";
    EXPECT_EQ(group.shapes.size(), 2u + 2u + QString("ME & OTHERS").size() + QString("Lawyers").size());
}

// Guards against placeholders printed as typed in the preview's line 4.
TEST_F(StampPreviewTest, RingShowsNineNineNineForThePlaceholders)
{
    Globals.type_Tampon = 2;
    const StampGroup group = layoutStampPreview(fields({"12", "", "", "Piece n°", "Page #i/#n"}));
    ASSERT_NE(textShape(group, "Page 999/999"), nullptr);
    const PreviewShape* number = textShape(group, "12");
    const PreviewShape* line3 = textShape(group, "Piece n°");
    const PreviewShape* line4 = textShape(group, "Page 999/999");
    EXPECT_DOUBLE_EQ(shapesOf(group, PreviewShape::Kind::Oval)[1]->y,
                     (line3->y + number->y + line4->y - Metrics::ascent(10)) / 3.0);
}

// Guards against lines 5 and 6 leaking into the ring stamp, and an empty number being drawn.
TEST_F(StampPreviewTest, RingIgnoresLines5And6)
{
    Globals.type_Tampon = 2;
    const StampGroup plain = layoutStampPreview(fields({"", "ME", "Lawyers", "Piece", "Page"}));
    const StampGroup withLines = layoutStampPreview(fields({"", "ME", "Lawyers", "Piece", "Page", "five", "six"}));
    EXPECT_EQ(plain.shapes.size(), withLines.shapes.size());
    EXPECT_DOUBLE_EQ(plain.width, withLines.width);
    EXPECT_EQ(textShape(withLines, "five"), nullptr);
}

// Guards against ring arcs that are not centred on the top and the bottom of the ring.
TEST_F(StampPreviewTest, RingArcsAreCentredOnTheVerticalAxis)
{
    Globals.type_Tampon = 2;
    const StampGroup group = layoutStampPreview(fields({"12", "ABCBA", "XYZYX", "Piece"}));
    const double cy = group.shapes[0].y;
    // The middle characters of symmetric lines stand on the axis: C above, Z below the centre.
    const PreviewShape* top = textShape(group, "C");
    const PreviewShape* bottom = textShape(group, "Z");
    EXPECT_NEAR(top->x, 0.0, 0.5);
    EXPECT_LT(top->y, cy);
    EXPECT_NEAR(top->rotation, 0.0, 0.01);
    EXPECT_NEAR(bottom->x, 0.0, 0.5);
    EXPECT_GT(bottom->y, cy);
    EXPECT_NEAR(bottom->rotation, 0.0, 0.01);
    // The ring's outer circle starts near the group's top.
    EXPECT_NEAR(cy - group.height / 2.0, 12.0, 12.0);
}

struct PlaceCase {
    const char* name;
    int position;
    double expected;  // for a stamp 100 wide on a canvas 740 wide
};

void PrintTo(const PlaceCase& row, std::ostream* out)
{
    *out << row.name;
}

class PlaceTest : public FreshGlobals, public ::testing::WithParamInterface<PlaceCase> {};

// Guards against the five places (and out-of-range ones) putting the stamp elsewhere.
TEST_P(PlaceTest, StampIsCentredOnItsPlace)
{
    Globals.fl_withFrame = true;
    Globals.Position = GetParam().position;
    QImage image;
    // An empty framed block stamp is 20 wide; the centre follows from its half width of 10.
    const PreviewPlacement placement = paintInto(image, fields({}));
    EXPECT_DOUBLE_EQ(placement.centreX, GetParam().expected);
    EXPECT_DOUBLE_EQ(Globals.posX, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceTest, ::testing::Values(
    PlaceCase{"Left", -2, 15.0}, PlaceCase{"LeftInter", -1, (15.0 + 370.0) / 2.0}, PlaceCase{"Centre", 0, 370.0},
    PlaceCase{"RightInter", 1, (370.0 + 740.0 - 5.0 - 10.0) / 2.0}, PlaceCase{"Right", 2, 725.0},
    PlaceCase{"BeyondRight", 3, 370.0}, PlaceCase{"BeyondLeft", -7, 370.0}),
    RowName());

// Guards against a rotation that does not turn about the stamp's point 1.1 x half its height down.
TEST_F(StampPreviewTest, OffsetKeepsTheTurningPoint)
{
    const StampFields stamp = fields({"1", "ME & OTHERS LLP"});
    QImage image;
    Globals.delta_Y = 30;
    const PreviewPlacement upright = paintInto(image, stamp);
    EXPECT_EQ(upright.offset, QPoint(370, 30));
    Globals.angleRot = 90.0;
    const PreviewPlacement turned = paintInto(image, stamp);
    const double m = turned.group.height / 2.0 * 1.1;
    EXPECT_EQ(turned.offset, QPoint(qRound(370.0 + m), qRound(30.0 + m)));
}

// Guards against white circles that do not hide the sample sentence, or transparent ones that do.
TEST_F(StampPreviewTest, WhiteCirclesHideTheSampleSentence)
{
    // A big "1" puts its circle (x 330..410, y 10..90) over the sentence's baseline at y 60;
    // the band left of the digit holds only the sentence's ink.
    expectSentenceHiddenOnlyByWhiteFill(Globals.fl_petit_rond_trans, fields({"1"}, {40, 14, 12, 10, 10, 10, 10}),
                                        QRect(336, 45, 18, 16));
}

// Guards against the ring's outer circle ignoring its own transparency setting.
TEST_F(StampPreviewTest, OuterCircleOfTheRingFollowsItsOwnSetting)
{
    Globals.type_Tampon = 2;
    Globals.fl_petit_rond_trans = true;
    const StampFields stamp = fields({"1"}, {10, 30, 30, 10, 10, 10, 10});
    QImage image;
    const PreviewPlacement placement = paintInto(image, stamp);
    // Between the two circles, left of the axis, on the sentence's baseline.
    const PreviewShape& outer = placement.group.shapes[0];
    const PreviewShape& inner = placement.group.shapes[1];
    const int ringMiddle = placement.offset.x() - qRound((outer.width + inner.width) / 4.0);
    const int centreY = placement.offset.y() + qRound(outer.y);
    ASSERT_LT(qAbs(centreY - 55), 30) << "the ring crosses the sentence";
    expectSentenceHiddenOnlyByWhiteFill(Globals.fl_grand_rond_trans, stamp, QRect(ringMiddle - 6, 46, 12, 14));
}

// Guards against a stamp drawn in another colour than the one chosen.
TEST_F(StampPreviewTest, StampIsDrawnInItsColour)
{
    Globals.NBCouleur = 1;
    QImage image;
    paintInto(image, fields({"1"}, {40, 14, 12, 10, 10, 10, 10}));
    // Inside the white circle (centre 370, 50, radius 40) only the stamp is drawn.
    int red = 0;
    int dark = 0;
    for (int y = 9; y < 92; ++y) {
        for (int x = 329; x < 412; ++x) {
            if (std::hypot(x + 0.5 - 370.0, y + 0.5 - 50.0) > 40.5)
                continue;
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.red() > 200 && pixel.green() < 100;
            dark += pixel.red() < 100;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(dark, 0);
}

}  // namespace
