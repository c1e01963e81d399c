#pragma once

#include "engine/stamp_vocabulary.h"

#include <QString>

#include <array>
#include <vector>

// The stamp as the preview lays it out: a group of shapes in canvas pixels.
//
// Coordinates: x grows to the right and y downwards, as on the screen. A group's origin (0, 0)
// lies on the stamp's vertical axis at its top; every shape of a stamp is centred on x = 0
// except the characters of the ring's arcs. A text shape's (x, y) is the horizontal centre of
// its text and its baseline; an oval's or a rectangle's (x, y) is its centre. Rotations are
// in radians and turn clockwise on the screen: 0 points right, pi / 2 down.
//
// Example: the block stamp with the number "1" at size 20 is a circle 40 pixels wide centred
// at (0, 30), the number with its baseline half an ascent below (0, 30), and a first line with
// its baseline at (0, 67). The group is then drawn at the stamp's place on the canvas, turned
// by the stamp's angle (stamp_preview_painter.h).

// One shape of a stamp group.
struct PreviewShape {
    enum class Kind { Text, Oval, Rectangle };

    Kind kind = Kind::Text;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;   // oval and rectangle
    double height = 0.0;  // oval and rectangle
    double rotation = 0.0;  // text, radians, clockwise
    QString text{};
    double size = 0.0;     // text: the font size in pixels
    bool whiteFill = false;  // oval: filled white, hiding what lies under it

    static PreviewShape textAt(const QString& text, double size, double x, double baseline, double rotation = 0.0);
    static PreviewShape circle(double x, double y, double diameter, bool whiteFill);
    static PreviewShape frame(double x, double y, double width, double height);
};

// The shapes of one stamp in drawing order (later shapes over earlier ones), with the stamp's
// height and width.
struct StampGroup {
    std::vector<PreviewShape> shapes;
    double height = 0.0;
    double width = 0.0;
};

// The stamp texts and their font sizes as the main window holds them: index 0 the number,
// 1 to 6 the lines. A size that was not a number is 0.
struct StampFields {
    std::array<QString, FieldCount> texts;
    std::array<double, FieldCount> sizes{};
};
