#pragma once

#include <QPointF>

// Plane geometry of the stamps, with the rounded constants the stamps are laid out with.
// Angles in radians, counter-clockwise, y growing upward.
namespace StampGeometry {
constexpr double Pi = 3.1415926536;
constexpr double TwoPi = 6.2831853072;
constexpr double HalfPi = 1.5707963268;
constexpr double ThreeHalvesPi = 4.7123889804;
}  // namespace StampGeometry

// Direction of the vector (x1, y1) -> (x2, y2), in 0 .. 2 pi; a vector whose horizontal
// extent is at most 0.00001 counts as vertical.
double Angle2Pt(double x1, double y1, double x2, double y2);
// Length of that vector.
double Distance(double x1, double y1, double x2, double y2);
// Turns (px, py) about (cx, cy) by da radians; returns the turned point and also leaves it
// in Globals.CX1 / Globals.CY1.
QPointF Rotate_Point(double cx, double cy, double px, double py, double da);
