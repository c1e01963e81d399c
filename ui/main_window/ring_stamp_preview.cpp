// The copy lays this stamp out by its own rules in engine/ring_stamp.cpp.
#include "ui/main_window/ring_stamp_preview.h"

#include "core/globals.h"
#include "engine/line_placeholders.h"
#include "engine/stamp_geometry.h"
#include "engine/stamp_vocabulary.h"
#include "ui/main_window/preview_text_metrics.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

using namespace StampGeometry;
namespace Metrics = PreviewTextMetrics;

// The characters of a line as the reader sees them, so that an accent or a pair of surrogates
// stays with its letter on the arc.
QStringList characters(const QString& line)
{
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        result.append(line.mid(start, finder.position() - start));
        start = finder.position();
    }
    return result;
}

// One text shape per character of line, along the circle of the given radius about (0, cy).
// Each character sits at the middle of its own advance; direction +1 runs clockwise from
// startAngle (the upper arc), -1 counter-clockwise (the lower arc). The characters are turned
// by their angle minus uprightAngle, so that they stand on the circle.
void appendArc(StampGroup& group, const QString& line, double size, double radius, double cy,
               double startAngle, double direction, double uprightAngle)
{
    const double circumference = TwoPi * radius;
    QString through;
    double beforeWidth = 0.0;
    for (const QString& character : characters(line)) {
        through += character;
        const double throughWidth = Metrics::width(through, size);
        const double angle = startAngle + direction * (TwoPi / circumference) * (beforeWidth + throughWidth) / 2.0;
        group.shapes.push_back(PreviewShape::textAt(character, size, radius * std::cos(angle),
                                                    cy + radius * std::sin(angle), angle - uprightAngle));
        beforeWidth = throughWidth;
    }
}

}  // namespace

StampGroup layoutRingStampPreview(const StampFields& fields)
{
    const QString& number = fields.texts[0];
    const QString& line3 = fields.texts[3];
    const QString line4 = ConvertText(fields.texts[4], QStringLiteral("999"), QStringLiteral("999"));
    const bool hasLine4 = !fields.texts[4].isEmpty();
    const double s0 = fields.sizes[0];
    const double s3 = fields.sizes[3];
    const double s4 = fields.sizes[4];
    const double line4ShapeSize = hasLine4 ? s4 : 0.0;

    // The centre block: its widest text gives the inner circle, unless its sizes add up to more.
    double d = std::max({Metrics::width(number, s0), Metrics::width(line3, s3), Metrics::width(line4, s4)});
    const double sizes = s0 + s3 + line4ShapeSize;
    if (!(2.0 * sizes < d + CentreBlockPadding))
        d = 2.0 * sizes - CentreBlockPadding;
    // Both cases start the outer circle about 12 pixels below the group's origin.
    const double offset = d / 2.0 + 10.0 - s0;

    const int a0 = Metrics::ascent(s0);
    const int a4 = Metrics::ascent(s4);
    const int e4 = Metrics::descent(s4);
    const double baseline3 = 10.0 + offset + a4;
    const double baselineNumber = baseline3 + a0 + e4 + 2.0;
    const double baseline4 = baselineNumber + a0 + e4 + 2.0;
    const double innerY = hasLine4 ? (baseline3 + baselineNumber + baseline4 - a4) / 3.0
                                   : (baselineNumber + baseline3 - a4) / 2.0;
    const double innerDiameter = d + CentreBlockPadding;

    // The ring is as thick as the taller of lines 1 and 2.
    const int h1 = Metrics::height(fields.sizes[1]);
    const int h2 = Metrics::height(fields.sizes[2]);
    const double thickness = h1 < h2 ? h2 : h1;
    const double thicknessAscent = h1 < h2 ? Metrics::ascent(fields.sizes[2]) : Metrics::ascent(fields.sizes[1]);
    const double drop = thickness + RingGap;
    const double cy = innerY + drop;
    const double outerDiameter = innerDiameter + 2.0 * drop;

    StampGroup group;
    group.shapes.push_back(PreviewShape::circle(0.0, cy, outerDiameter, !Globals.fl_grand_rond_trans));
    group.shapes.push_back(PreviewShape::circle(0.0, cy, innerDiameter, !Globals.fl_petit_rond_trans));
    group.shapes.push_back(PreviewShape::textAt(number, s0, 0.0, baselineNumber + drop));
    group.shapes.push_back(PreviewShape::textAt(line3, s3, 0.0, baseline3 + drop));
    if (hasLine4)
        group.shapes.push_back(PreviewShape::textAt(line4, s4, 0.0, baseline4 + drop));

    const QString& line1 = fields.texts[1];
    const double s1 = fields.sizes[1];
    const double upperRadius = innerDiameter / 2.0 + ArcInset + thickness - thicknessAscent;
    const double upperStart = ThreeHalvesPi - Metrics::width(line1, s1) * Pi / (TwoPi * upperRadius);
    appendArc(group, line1, s1, upperRadius, cy, upperStart, +1.0, ThreeHalvesPi);

    const QString& line2 = fields.texts[2];
    const double s2 = fields.sizes[2];
    const double lowerRadius = innerDiameter / 2.0 + ArcInset + Metrics::ascent(s2);
    const double lowerStart = Metrics::width(line2, s2) * Pi / (TwoPi * lowerRadius) + HalfPi;
    appendArc(group, line2, s2, lowerRadius, cy, lowerStart, -1.0, HalfPi);

    group.height = outerDiameter;
    group.width = outerDiameter;
    return group;
}
