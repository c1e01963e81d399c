#include "engine/stamp_geometry.h"

#include "core/globals.h"
#include "support/fresh_globals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace StampGeometry;

using StampGeometryTest = FreshGlobals;

// A wrong quadrant or a missed near-vertical case would turn stamp points to the wrong side.
TEST_F(StampGeometryTest, AngleIsRightInEveryQuadrantAndNearTheVertical)
{
    const double quarter = std::atan(1.0);
    const struct {
        double x2, y2;
        double expected;
    } rows[] = {
        {0, 5, HalfPi},
        {0, -5, ThreeHalvesPi},
        {0, 0, 0},
        {0.000005, 1, HalfPi},
        {0.00001, -1, ThreeHalvesPi},
        {-0.00001, 1, HalfPi},
        {3, 0, 0},
        {-3, 0, Pi},
        {1, 1, quarter},
        {-1, 1, Pi - quarter},
        {-1, -1, Pi + quarter},
        {1, -1, TwoPi - quarter},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(Angle2Pt(0, 0, row.x2, row.y2), row.expected) << row.x2 << ", " << row.y2;
    // Just past the tolerance the vector is no longer vertical.
    EXPECT_NEAR(Angle2Pt(0, 0, 0.0000101, 1), HalfPi, 0.00002);
    EXPECT_NE(Angle2Pt(0, 0, 0.0000101, 1), HalfPi);
    EXPECT_DOUBLE_EQ(Angle2Pt(10, 20, 10, 25), HalfPi);
}

// A wrong length would move turned points off their circle.
TEST_F(StampGeometryTest, DistanceIsTheLengthBetweenTwoPoints)
{
    EXPECT_DOUBLE_EQ(Distance(1, 2, 4, 6), 5);
    EXPECT_DOUBLE_EQ(Distance(1, 2, 1, 2), 0);
    EXPECT_DOUBLE_EQ(Distance(4, 6, 1, 2), 5);
}

// The turned point must be returned and left in Globals.CX1/CY1, turning counter-clockwise.
TEST_F(StampGeometryTest, RotatePointTurnsCounterClockwiseAndKeepsTheResult)
{
    const QPointF right = Rotate_Point(0, 0, 0, 10, -HalfPi);
    EXPECT_NEAR(right.x(), 10, 1e-9);
    EXPECT_NEAR(right.y(), 0, 1e-9);
    EXPECT_EQ(Globals.CX1, right.x());
    EXPECT_EQ(Globals.CY1, right.y());

    const QPointF above = Rotate_Point(100, 50, 110, 50, HalfPi);
    EXPECT_NEAR(above.x(), 100, 1e-9);
    EXPECT_NEAR(above.y(), 60, 1e-9);

    // The rounded constants give the point back only to about ten decimals.
    const QPointF same = Rotate_Point(0, 0, 3, 4, 0);
    EXPECT_NEAR(same.x(), 3, 1e-9);
    EXPECT_NEAR(same.y(), 4, 1e-9);

    // The centre stays the centre, whatever the angle.
    EXPECT_EQ(Rotate_Point(5, 7, 5, 7, 1.234), QPointF(5, 7));
    EXPECT_EQ(Globals.CX1, 5);
    EXPECT_EQ(Globals.CY1, 7);
}
