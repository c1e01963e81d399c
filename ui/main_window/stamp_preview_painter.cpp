/*
 * Paints the preview canvas: a white ground, a sample sentence, and then the stamp group of the
 * current type. The stamp is placed by Globals.Position and turned by Globals.angleRot about a
 * point on its axis. Its centre is written back into Globals.posX. The painter's state is saved at
 * the start and restored at the end, so the caller gets it back unchanged.
 */
#include "ui/main_window/stamp_preview_painter.h"

#include "core/globals.h"
#include "core/translation.h"
#include "engine/stamp_geometry.h"
#include "engine/stamp_vocabulary.h"
#include "ui/main_window/block_stamp_preview.h"
#include "ui/main_window/preview_text_metrics.h"
#include "ui/main_window/ring_stamp_preview.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double SampleSentenceSize = 18.0;
constexpr double SampleSentenceX = 360.0;
constexpr double SampleSentenceBaseline = 60.0;

void drawText(QPainter& painter, const PreviewShape& shape, const QColor& colour)
{
    // Sizes below half a pixel and empty texts are skipped, so a blank field draws nothing.
    if (!PreviewTextMetrics::drawable(shape.size) || shape.text.isEmpty())
        return;
    painter.save();
    painter.setFont(PreviewTextMetrics::font(shape.size));
    painter.setPen(colour);
    // Translating before rotating turns the text about its baseline point, and drawing at minus
    // half the width then centres it on x.
    painter.translate(shape.x, shape.y);
    painter.rotate(qRadiansToDegrees(shape.rotation));
    const double width = PreviewTextMetrics::width(shape.text, shape.size);
    painter.drawText(QPointF(-width / 2.0, 0.0), shape.text);
    painter.restore();
}

// A drawing offset in whole pixels; absurd typed sizes and offsets are kept within reach of an int.
int wholePixels(double value)
{
    // Clamping before rounding keeps the result within an int: a value of 1e9 gives 1000000.
    return qRound(std::clamp(value, -1.0e6, 1.0e6));
}

// The horizontal centre of a stamp of the given width on a canvas of the given width.
double stampCentre(int position, double stampWidth, int canvasWidth)
{
    const double half = stampWidth / 2.0;
    const double middle = canvasWidth / 2.0;
    // Positions -2 and 2 keep the stamp 5 pixels from an edge, and -1 and 1 lie halfway between
    // that and the middle. For a stamp 100 wide on a canvas 400 wide the centres are 55, 127.5,
    // 272.5 and 345. Any other value gives 200, the middle.
    switch (position) {
    case -2: return half + 5.0;
    case -1: return ((half + 5.0) + middle) / 2.0;
    case 1: return ((middle + canvasWidth) - 5.0 - half) / 2.0;
    case 2: return (canvasWidth - 5.0) - half;
    default: return middle;
    }
}

}  // namespace

QColor stampColour(int colourCode)
{
    const StampColour colour = stampColourOf(colourCode);
    return QColor(colour.red, colour.green, colour.blue);
}

StampGroup layoutStampPreview(const StampFields& fields)
{
    // Any type other than Block is laid out as a ring.
    return currentStampType() == StampType::Block ? layoutBlockStampPreview(fields) : layoutRingStampPreview(fields);
}

void drawStampGroup(QPainter& painter, const StampGroup& group, const QColor& colour)
{
    for (const PreviewShape& shape : group.shapes) {
        // The bounds are used only by ovals and rectangles, whose (x, y) is their centre.
        const QRectF bounds(shape.x - shape.width / 2.0, shape.y - shape.height / 2.0, shape.width, shape.height);
        switch (shape.kind) {
        case PreviewShape::Kind::Text:
            drawText(painter, shape, colour);
            break;
        case PreviewShape::Kind::Oval:
            painter.setPen(QPen(colour, 1.0));
            // A white fill hides the sample sentence under the circle, while a transparent one
            // lets it show through.
            painter.setBrush(shape.whiteFill ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
            painter.drawEllipse(bounds);
            break;
        case PreviewShape::Kind::Rectangle:
            painter.setPen(QPen(colour, 1.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(bounds);
            break;
        }
    }
}

PreviewPlacement paintStampPreview(QPainter& painter, const QSize& canvasSize, const StampFields& fields)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(QRect(QPoint(0, 0), canvasSize), Qt::white);

    // The sample sentence lies under the stamp, so that the user sees what a white circle hides.
    painter.save();
    // The sentence moves down by delta_Y, as the stamp's offset does, so the two keep their
    // relative place.
    painter.translate(0, Globals.delta_Y);
    const PreviewShape sentence = PreviewShape::textAt(Translation::dc_text_under_stamp(), SampleSentenceSize,
                                                       SampleSentenceX, SampleSentenceBaseline);
    drawStampGroup(painter, StampGroup{{sentence}, 0.0, 0.0}, Qt::black);
    painter.restore();

    PreviewPlacement placement;
    placement.group = layoutStampPreview(fields);
    placement.centreX = stampCentre(Globals.Position, placement.group.width, canvasSize.width());
    Globals.posX = placement.centreX;

    // The offset keeps the group's point (0, m) at (x, delta_Y + m) whatever the angle: the stamp
    // turns about that point of its axis.
    const double rotation = Globals.angleRot / 180.0 * StampGeometry::Pi;
    // m is 1.1 times half the height, so the pivot lies a little below the group's middle. At 90
    // degrees with height 100, m is 55 and the offset is (x + 55, delta_Y + 55). The point (0, 55)
    // turns to (-55, 0) and so lands at (x, delta_Y + 55).
    const double m = (placement.group.height / 2.0) * 1.1;
    placement.offset = QPoint(wholePixels(placement.centreX + m * std::sin(rotation)),
                              wholePixels(Globals.delta_Y + m * (1.0 - std::cos(rotation))));
    painter.translate(placement.offset);
    painter.rotate(qRadiansToDegrees(rotation));
    // The colour comes from Globals.NBCouleur through stampColourOf.
    drawStampGroup(painter, placement.group, stampColour(Globals.NBCouleur));
    painter.restore();
    return placement;
}
