// The copy lays this stamp out by its own rules in engine/block_stamp.cpp.
#include "ui/main_window/block_stamp_preview.h"

#include "core/globals.h"
#include "engine/stamp_vocabulary.h"
#include "ui/main_window/preview_text_metrics.h"

StampGroup layoutBlockStampPreview(const StampFields& fields)
{
    StampGroup group;
    const QString& number = fields.texts[0];
    const double numberSize = fields.sizes[0];
    const double numberWidth = PreviewTextMetrics::width(number, numberSize);
    double widest = numberWidth;
    Globals.ind_Largeur_max = 0;
    double y = 10.0;

    if (!number.isEmpty()) {
        // The circle is at least as big as the size, and NumberCirclePadding wider than the number.
        const double halfPadding = NumberCirclePadding / 2.0;
        const double radius = numberSize - halfPadding < numberWidth / 2.0 ? numberWidth / 2.0 + halfPadding : numberSize;
        const double centre = 10.0 + radius;
        group.shapes.push_back(PreviewShape::circle(0.0, centre, 2.0 * radius, !Globals.fl_petit_rond_trans));
        const double halfAscent = PreviewTextMetrics::ascent(numberSize) / 2.0;
        group.shapes.push_back(PreviewShape::textAt(number, numberSize, 0.0, centre + halfAscent));
        y = 10.0 + 2.0 * radius + LineSpacing;
    }
    y += 15.0;

    for (int i = 1; i <= LineCount; ++i) {
        const QString& line = fields.texts[static_cast<size_t>(i)];
        if (line.isEmpty())
            continue;
        const double size = fields.sizes[static_cast<size_t>(i)];
        const double width = PreviewTextMetrics::width(line, size);
        // Strictly wider: a line as wide as the number or an earlier line does not take over.
        if (widest < width) {
            widest = width;
            Globals.ind_Largeur_max = i;
        }
        group.shapes.push_back(PreviewShape::textAt(line, size, 0.0, y));
        y += size + LineSpacing;
    }

    if (Globals.fl_withFrame) {
        group.shapes.push_back(PreviewShape::frame(0.0, y / 2.0, widest + 15.0, y - 10.0));
        y += 2.0;
        widest += FrameWidening;
    }

    group.height = y;
    group.width = widest;
    return group;
}
