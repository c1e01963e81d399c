/*
 * Finds a point's angle and distance from a centre, then rebuilds it from cos and sin at the angle
 * plus the turn. The turned point is stored in Globals.CX1 and CY1 before it is returned.
 */
#include "engine/stamp_geometry.h"

#include "core/globals.h"

#include <cmath>

using namespace StampGeometry;

namespace {
// The largest horizontal extent of a vector that still counts as vertical.
constexpr double VerticalTolerance = 0.00001;
}  // namespace

double Angle2Pt(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (std::abs(dx) <= VerticalTolerance) {
        if (dy > 0)
            return HalfPi;
        // A zero-length vector has no direction and gets angle 0.
        return dy < 0 ? ThreeHalvesPi : 0.0;
    }
    // The atan of the slope's magnitude is placed in its quadrant by the signs of dx and dy. With
    // dx -1 and dy 1, r is pi/4 and the result is Pi - r, about 3pi/4.
    const double r = std::abs(std::atan(dy / dx));
    if (dx < 0)
        return dy > 0 ? Pi - r : Pi + r;
    return dy < 0 ? TwoPi - r : r;
}

double Distance(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

QPointF Rotate_Point(double cx, double cy, double px, double py, double da)
{
    const double a = Angle2Pt(cx, cy, px, py) + da;
    const double d = Distance(cx, cy, px, py);
    Globals.CX1 = cx + d * std::cos(a);
    Globals.CY1 = cy + d * std::sin(a);
    return {Globals.CX1, Globals.CY1};
}
