// The preview lays this stamp out by its own rules in ui/main_window/block_stamp_preview.cpp.
#include "engine/block_stamp.h"

#include "core/globals.h"
#include "engine/pdf/pdf_document.h"
#include "engine/stamp_drawing.h"
#include "engine/stamp_geometry.h"
#include "engine/stamp_part_sharing.h"
#include "engine/stamp_vocabulary.h"
#include "engine/stamped_document.h"

#include <array>

namespace {

// The frame is this much higher than the span of the block's texts.
constexpr double FramePadding = 10;

// The number's circle: its radius is the number's text height, widened so that the circle is
// at least NumberCirclePadding wider than the number.
struct NumberCircle {
    double radius = 0.0;
    double descent = 0.0;
};

NumberCircle measureNumber(PdfDocument& pdf, double size, const QString& number)
{
    setStampFont(pdf, size);
    NumberCircle circle;
    circle.descent = pdf.GetDescent();
    circle.radius = pdf.GetTextHeight(0, number);
    const double width = pdf.GetTextWidth(number);
    if (2 * circle.radius < width + NumberCirclePadding)
        circle.radius = width / 2 + NumberCirclePadding / 2;
    return circle;
}

// Globals.ind_Largeur_max names the field whose text gives the block's width. The preview
// keeps it within 0..6; a value outside that range is read as the number field rather than
// as a field that does not exist.
int widestField()
{
    const int index = Globals.ind_Largeur_max;
    return index >= 0 && index <= LineCount ? index : 0;
}

void strokeFrame(PdfDocument& pdf, std::uint32_t colour, double h, double l, double g, double e, double rot)
{
    pdf.SetFillColor(pdfColour(White));
    pdf.SetStrokeColor(colour);
    const std::array<QPointF, 5> corners{QPointF(h - g / 2, l - e), QPointF(h + g / 2, l - e), QPointF(h + g / 2, l + e),
                                         QPointF(h - g / 2, l + e), QPointF(h - g / 2, l - e)};
    for (std::size_t k = 0; k < corners.size(); ++k) {
        // An upright frame takes its corners as they are; a turned one turns each about (h, l).
        const QPointF corner = rot != 0 ? Rotate_Point(h, l, corners[k].x(), corners[k].y(), -rot) : corners[k];
        if (k == 0)
            pdf.MoveTo(corner.x(), corner.y());
        else
            pdf.LineTo(corner.x(), corner.y());
    }
    pdf.StrokePath();
}

}  // namespace

void drawBlockStamp(PdfDocument& pdf, const StampedDocument& document, const StampedPage& page)
{
    const QString& number = page.number;
    const bool hasNumber = !document.texts[0].isEmpty();
    const double top = page.top;

    // Width: the field named by Globals.ind_Largeur_max, as typed (for the number field, its
    // text rather than the page's number).
    const int widest = widestField();
    setStampFont(pdf, document.sizes[std::size_t(widest)]);
    double g = pdf.GetTextWidth(document.texts[std::size_t(widest)]);
    if (Globals.fl_withFrame)
        g += FrameWidening;
    const double h = stampCentreX(pdf, g);

    // Measuring pass: the block's height H and its vertical centre l. The lines are counted
    // with their sizes only, without setting a font.
    double m = top;
    double blockHeight = 0.0;
    NumberCircle circle;
    if (hasNumber) {
        circle = measureNumber(pdf, document.sizes[0], number);
        const double numberHeight = 2 * circle.radius + circle.descent + LineSpacing;
        m -= numberHeight;
        blockHeight += numberHeight;
    }
    blockHeight += FramePadding;
    bool hasLine = false;
    for (int i = 1; i <= LineCount; ++i) {
        if (document.texts[std::size_t(i)].isEmpty())
            continue;
        hasLine = true;
        const double size = document.sizes[std::size_t(i)];
        m -= size + LineSpacing;
        blockHeight += size + LineSpacing;
    }
    double l = (top + m) / 2;
    m = pdf.GetPageHeight() - PageMargin - Globals.delta_Y;

    // Drawing pass. The block turns once the number or a line is drawn: the frame of an empty
    // block stays upright. The circle, the lines and the frame are the same on every page
    // whose number has a circle of the same size; only the number is drawn on each page.
    const double rot = hasNumber || hasLine ? stampRotation() : 0.0;
    if (hasNumber) {
        m -= circle.radius;
        const double circleY = m;
        drawSharedPart(pdf, stampPartKey("block circle", document.partKeyStart, top, {circle.radius}), [&] {
            pdf.SetFillColor(pdfColour(White));
            pdf.SetStrokeColor(document.colour);
            const QPointF centre = Rotate_Point(h, l, h, circleY, -rot);
            pdf.DrawCircle(centre.x(), centre.y(), circle.radius,
                           Globals.fl_petit_rond_trans ? PdfDocument::Stroke : PdfDocument::FillStroke);
        });
        setStampFont(pdf, document.sizes[0]);
        pdf.SetFillColor(document.colour);
        const std::int32_t wi = widthAsInteger(pdf.GetTextWidth(number));
        m -= (circle.radius - circle.descent) / 2;
        writeTurnedText(pdf, number, h, l, rot, h - wi / 2.0, m);
        m -= (circle.radius + circle.descent) / 2 + LineSpacing;
    }
    pdf.SetLineWidth(1);

    drawSharedPart(pdf, stampPartKey("block lines and frame", document.partKeyStart, top, {circle.radius}), [&] {
        // Each line is written twice at one place: in white, then in the stamp colour.
        for (int i = 1; i <= LineCount; ++i) {
            const QString& text = document.texts[std::size_t(i)];
            if (text.isEmpty())
                continue;
            const double size = document.sizes[std::size_t(i)];
            m -= size + LineSpacing;
            pdf.SetFillColor(pdfColour(White));
            setStampFont(pdf, size);
            const std::int32_t wi = widthAsInteger(pdf.GetTextWidth(text));
            writeTurnedText(pdf, text, h, l, rot, h - wi / 2.0, m);
            pdf.SetFillColor(document.colour);
            writeTurnedText(pdf, text, h, l, rot, h - wi / 2.0, m);
        }

        // The frame follows the measuring pass: H high (FramePadding more than the span
        // measured), g wide, centred 2 points above l with a number and 2 points below it
        // without.
        if (Globals.fl_withFrame) {
            l += hasNumber ? 2 : -2;
            strokeFrame(pdf, document.colour, h, l, g, blockHeight / 2, rot);
        }
    });
}
