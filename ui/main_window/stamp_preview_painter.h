#pragma once

#include "ui/main_window/preview_shapes.h"

#include <QColor>
#include <QPoint>
#include <QSize>

class QPainter;

// The live preview of the stamp, painted from the settings in Globals and the stamp fields onto
// any QPainter (the canvas of the main window, or a QImage in the tests and the picture tool).

// Where a paint put the stamp: the group as laid out, the horizontal centre of the stamp on the
// canvas (also kept in Globals.posX), and the whole-pixel offset at which the turned group's
// origin was drawn.
struct PreviewPlacement {
    StampGroup group;
    double centreX = 0.0;
    QPoint offset;
};

// The stamp colour of a Globals.NBCouleur code (stampColourOf) as a QColor.
QColor stampColour(int colourCode);

// Lays out the stamp of Globals.type_Tampon: the block stamp for 1, the ring stamp otherwise.
StampGroup layoutStampPreview(const StampFields& fields);

// Draws a group's shapes in order with the painter's current transform: outlines and texts in
// the given colour, white fills where a circle asks for one.
void drawStampGroup(QPainter& painter, const StampGroup& group, const QColor& colour);

// Paints the whole preview canvas: a white background, the sample sentence moved down by
// Globals.delta_Y, then the stamp at Globals.Position, Globals.delta_Y and Globals.angleRot,
// turned about the point of its axis 1.1 x half its height below its top.
PreviewPlacement paintStampPreview(QPainter& painter, const QSize& canvasSize, const StampFields& fields);
