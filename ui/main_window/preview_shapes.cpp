/*
 * Each factory fills only the members its kind uses and leaves the rest at the struct's defaults.
 */
#include "ui/main_window/preview_shapes.h"

PreviewShape PreviewShape::textAt(const QString& text, double size, double x, double baseline, double rotation)
{
    // The baseline goes into y, and the painter draws the text on it, centred on x.
    return {.kind = Kind::Text, .x = x, .y = baseline, .rotation = rotation, .text = text, .size = size};
}

PreviewShape PreviewShape::circle(double x, double y, double diameter, bool whiteFill)
{
    return {.kind = Kind::Oval, .x = x, .y = y, .width = diameter, .height = diameter, .whiteFill = whiteFill};
}

PreviewShape PreviewShape::frame(double x, double y, double width, double height)
{
    return {.kind = Kind::Rectangle, .x = x, .y = y, .width = width, .height = height};
}
