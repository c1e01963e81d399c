// The preview lays this stamp out by its own rules in ui/main_window/ring_stamp_preview.cpp.
#include "engine/ring_stamp.h"

#include "core/globals.h"
#include "engine/line_placeholders.h"
#include "engine/pdf/pdf_document.h"
#include "engine/pdf/pdf_matrix.h"
#include "engine/stamp_drawing.h"
#include "engine/stamp_geometry.h"
#include "engine/stamp_part_sharing.h"
#include "engine/stamp_vocabulary.h"
#include "engine/stamped_document.h"

#include <QStringList>

#include <cmath>

using namespace StampGeometry;

namespace {

// The centre block's lines: the cursor goes this much below a line's descent, then this much
// more above the next line's height.
constexpr double GapAfterLine = 2;
constexpr double GapBeforeLine = 3;

// Text height and width of a text at the current font.
struct TextMeasure {
    double height = 0.0;
    double width = 0.0;
};

TextMeasure measure(PdfDocument& pdf, double size, const QString& text)
{
    setStampFont(pdf, size);
    return {pdf.GetTextHeight(0, text), pdf.GetTextWidth(text)};
}

// The characters of a text, one by one (a character outside the Basic Multilingual Plane
// stays whole).
QStringList characters(const QString& text)
{
    QStringList result;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const qsizetype length = text.at(k).isHighSurrogate() && k + 1 < text.size() ? 2 : 1;
        result << text.mid(k, length);
        k += length - 1;
    }
    return result;
}

// One character of an arc: its start on the circle of the given radius about the stamp's
// centre, at the polar angle ang + pi, turned to the given angle in degrees.
void writeArcCharacter(PdfDocument& pdf, PdfMatrix& matrix, const QString& character, double ang, double radius,
                       double angleDegrees)
{
    matrix.a = std::cos(ang);
    matrix.b = std::sin(ang);
    matrix.c = -std::sin(ang);
    matrix.d = std::cos(ang);
    double x = -radius;
    double y = 0.0;
    matrix.Transform(x, y);
    pdf.WriteAngleText(character, angleDegrees, x, y, 0, 0);
}

}  // namespace

void drawRingStamp(PdfDocument& pdf, const StampedDocument& document, const StampedPage& page)
{
    const QString& number = page.number;
    const double numberSize = document.sizes[0];
    const double line1Size = document.sizes[1];
    const double line2Size = document.sizes[2];
    const double line3Size = document.sizes[3];
    const double line4Size = document.sizes[4];
    const QString line3 = document.texts[3].isEmpty() ? QStringLiteral(" ") : document.texts[3];

    // The ring's thickness.
    double t = line1Size;
    if (t < line2Size)
        t = line2Size;

    // Measuring pass. Line 4 is measured with the pages walked in place of "#i", so the circle
    // fits the widest index it may print.
    const TextMeasure numberMeasure = measure(pdf, numberSize, number);
    const TextMeasure line3Measure = measure(pdf, line3Size, line3);
    TextMeasure line4Measure;
    const QString line4Measured =
        ConvertText(document.texts[4], QString::number(document.pagesWalked), QString::number(document.pageCount));
    if (!line4Measured.isEmpty())
        line4Measure = measure(pdf, line4Size, line4Measured);
    double widest = numberMeasure.width;
    if (widest < line3Measure.width)
        widest = line3Measure.width;
    if (widest < line4Measure.width)
        widest = line4Measure.width;
    const double centreHeight = numberMeasure.height + line3Measure.height + line4Measure.height;
    const double g = 2 * centreHeight < widest + CentreBlockPadding ? (widest + CentreBlockPadding) + 2 * (t + RingGap)
                                                                    : 2 * (centreHeight + t + RingGap);

    const double h = stampCentreX(pdf, g);
    const double l = page.top - g / 2;
    const double rot = stampRotation();

    // The circles, line 3 and the arcs are the same on every page whose stamp has the same
    // diameter and centre block height; only the number and line 4 are drawn on each page.
    // Line 3 is lifted by a third of the number's height when there is a line 4.
    setStampFont(pdf, line3Size);
    const double line3Descent = pdf.GetDescent();
    double y = l + centreHeight / 2 - line3Measure.height + line3Descent;
    if (line4Measure.height > 0)
        y += numberMeasure.height / 3;
    const QByteArray circlesKey =
        stampPartKey("ring circles and line 3", document.partKeyStart, page.top, {g, centreHeight, numberMeasure.height});
    drawSharedPart(pdf, circlesKey, [&] {
        // The circles, about the centre of rotation, so never turned. A white inner disc lies
        // over the outer circle.
        pdf.SetFillColor(pdfColour(White));
        pdf.SetStrokeColor(document.colour);
        pdf.DrawCircle(h, l, g / 2, Globals.fl_grand_rond_trans ? PdfDocument::Stroke : PdfDocument::FillStroke);
        pdf.DrawCircle(h, l, g / 2 - t - RingGap,
                       Globals.fl_petit_rond_trans ? PdfDocument::Stroke : PdfDocument::FillStroke);
        pdf.SetFillColor(document.colour);
        pdf.SetLineWidth(1);
        setStampFont(pdf, line3Size);
        writeTurnedText(pdf, line3, h, l, rot, h - widthAsInteger(pdf.GetTextWidth(line3)) / 2.0, y);
    });
    y = y - line3Descent - GapAfterLine;

    // The centre block goes on with the number and line 4, each centred on h. Each height is
    // asked before the descent: the library's calls are made in that order.
    pdf.SetFillColor(document.colour);
    setStampFont(pdf, numberSize);
    const double numberHeight = pdf.GetTextHeight(0, number);
    y = y - numberHeight + pdf.GetDescent() - GapBeforeLine;
    writeTurnedText(pdf, number, h, l, rot, h - widthAsInteger(pdf.GetTextWidth(number)) / 2.0, y);
    y = y - pdf.GetDescent() - GapAfterLine;

    if (line4Measure.height > 0) {
        const QString line4 =
            ConvertText(document.texts[4], QString::number(page.index), QString::number(document.pageCount));
        if (!line4.isEmpty()) {
            setStampFont(pdf, line4Size);
            const double line4Height = pdf.GetTextHeight(0, line4);
            y = y - line4Height + pdf.GetDescent() - GapBeforeLine;
            writeTurnedText(pdf, line4, h, l, rot, h - widthAsInteger(pdf.GetTextWidth(line4)) / 2.0, y);
        }
    }

    drawSharedPart(pdf, stampPartKey("ring arcs", document.partKeyStart, page.top, {g}), [&] {
        pdf.SetFillColor(document.colour);
        PdfMatrix matrix;
        matrix.x = h;
        matrix.y = l;

        // Line 1 over the top of the ring, clockwise, each character upright with its top
        // outward; centred on the top by the line's whole width.
        const QString& line1 = document.texts[1];
        setStampFont(pdf, line1Size);
        const std::int32_t width1 = widthAsInteger(pdf.GetTextWidth(line1));
        const double line1Height = pdf.GetTextHeight(0, line1);
        const double radius1 = g / 2 - UpperArcInset - line1Height + pdf.GetDescent();
        double ang = (Pi / (radius1 * TwoPi)) * width1 - HalfPi - rot;
        for (const QString& character : characters(line1)) {
            const double advance = pdf.GetTextWidth(character) / radius1;
            writeArcCharacter(pdf, matrix, character, ang, radius1, (ang - advance * 0.5) * 180 / Pi + 90);
            ang -= advance;
        }

        // Line 2 under the bottom of the ring, counter-clockwise, each character's top toward
        // the centre; centred on the bottom.
        const QString& line2 = document.texts[2];
        setStampFont(pdf, line2Size);
        const std::int32_t width2 = widthAsInteger(pdf.GetTextWidth(line2));
        const double radius2 = g / 2 - ArcInset - pdf.GetDescent();
        ang = HalfPi - (Pi / (radius2 * TwoPi)) * width2 - rot;
        for (const QString& character : characters(line2)) {
            const double advance = pdf.GetTextWidth(character) / radius2;
            writeArcCharacter(pdf, matrix, character, ang, radius2, (ang + advance * 0.5) * 180 / Pi - 90);
            ang += advance;
        }
    });
}
