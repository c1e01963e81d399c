#pragma once

#include "engine/pdf/pdf_matrix.h"

#include <QByteArray>
#include <QPointF>

#include <cstdint>
#include <optional>
#include <string>

// The operator "f 0 0 f 0 0 cm" that scales what follows by factor, written to the precision of
// a double: a scale rounded to three decimals could move a stamp by a hundredth of the page.
QByteArray scaleOperator(double factor);

// The colours and line width in force when something is painted.
struct PaintStyle {
    std::uint32_t fillColor = 0;    // a PdfDocument::RGB value
    std::uint32_t strokeColor = 0;  // a PdfDocument::RGB value
    double lineWidth = 1.0;
};

// The construction operators of one path, in PDF user space, kept until it is painted.
class PdfPath {
public:
    bool isEmpty() const { return m_data.isEmpty(); }
    const QByteArray& data() const { return m_data; }

    void moveTo(QPointF point);
    void lineTo(QPointF point);
    void curveTo(QPointF control1, QPointF control2, QPointF end);
    void closePath();

private:
    void appendPoint(QPointF point);

    QByteArray m_data;
};

// The operators of one stamp's content stream, in PDF user space. Colours and the line width
// are written just before what they paint, and only when they differ from what the stream
// has already set; a path is written whole at its painting, so that a colour chosen while it
// was built still applies (colour operators may not stand inside a path object). Texts shown
// one after the other share one text object, and the font is set only when it changes: the
// font is part of the graphics state, so it holds from one text object to the next.
class ContentStreamWriter {
public:
    bool isEmpty() const { return m_data.isEmpty(); }
    // The operators written so far, with the open text object, if any, closed.
    QByteArray data() const;

    void strokePath(const PdfPath& path, const PaintStyle& style);
    void fillAndStrokePath(const PdfPath& path, const PaintStyle& style);
    // Shows encodedText (a hex string operand) in the fill colour with the font resource
    // fontName at size, placed by the text matrix.
    void showText(const PaintStyle& style, const std::string& fontName, double size, const PdfMatrix& textMatrix,
        const QByteArray& encodedText);
    // Draws the form XObject of the resource name formName here. A form cannot change the
    // graphics state it is drawn in, so what the stream has set still holds after it.
    void drawForm(const std::string& formName);

private:
    void paintPath(const PdfPath& path, const PaintStyle& style, bool fills);
    // Closes the open text object, before a path (paths may not stand inside one).
    void endText();
    void useFillColor(std::uint32_t color);
    void useStrokeColor(std::uint32_t color);
    void useLineWidth(double width);

    QByteArray m_data;
    std::optional<std::uint32_t> m_fillColor;
    std::optional<std::uint32_t> m_strokeColor;
    std::optional<double> m_lineWidth;
    bool m_inText = false;
    std::string m_fontName;  // empty until a text is shown
    double m_fontSize = 0.0;
};
