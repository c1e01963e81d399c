/*
 * Builds PDF operator text: PdfPath collects construction operators, and ContentStreamWriter
 * appends a whole path with the colour and width operators it needs at painting time, or text and
 * form drawing. The writer remembers fill colour, stroke colour, line width, font and whether a
 * text object is open, and writes a state operator only when the wanted value differs. data() can
 * be read at any time; it closes an open text object only in the copy it returns.
 */
#include "engine/pdf/drawing/content_stream_writer.h"

#include "engine/pdf/pdf_syntax.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// A colour channel of an RGB value as a PDF colour component, 0 to 1.
double channel(std::uint32_t color, int shift)
{
    // The byte at shift divided by 255: for 0xFF8000, shift 16 gives 1, shift 8 gives 128 / 255
    // (about 0.502), shift 0 gives 0.
    return double((color >> shift) & 0xFF) / 255.0;
}

void appendColor(QByteArray& out, std::uint32_t color, const char* colorOperator)
{
    for (const int shift : {16, 8, 0}) {
        appendPdfNumber(out, channel(color, shift));
        out += ' ';
    }
    out += colorOperator;
    out += '\n';
}

} // namespace

QByteArray scaleOperator(double factor)
{
    // The shortest fixed notation that reads back as the same double; PDF numbers have no
    // exponent.
    std::array<char, 400> buffer;
    // The buffer holds the fixed notation of any finite double, whose integer part runs to about
    // 309 digits; 0.5 gives "0.5 0 0 0.5 0 0 cm".
    const std::to_chars_result result
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), factor, std::chars_format::fixed);
    const QByteArray number(buffer.data(), result.ptr - buffer.data());
    return number + " 0 0 " + number + " 0 0 cm\n";
}

void PdfPath::appendPoint(QPointF point)
{
    appendPdfNumber(m_data, point.x());
    m_data += ' ';
    appendPdfNumber(m_data, point.y());
    m_data += ' ';
}

void PdfPath::moveTo(QPointF point)
{
    appendPoint(point);
    m_data += "m\n";
}

void PdfPath::lineTo(QPointF point)
{
    appendPoint(point);
    m_data += "l\n";
}

void PdfPath::curveTo(QPointF control1, QPointF control2, QPointF end)
{
    appendPoint(control1);
    appendPoint(control2);
    appendPoint(end);
    m_data += "c\n";
}

void PdfPath::closePath()
{
    m_data += "h\n";
}

void ContentStreamWriter::strokePath(const PdfPath& path, const PaintStyle& style)
{
    paintPath(path, style, false);
}

void ContentStreamWriter::fillAndStrokePath(const PdfPath& path, const PaintStyle& style)
{
    paintPath(path, style, true);
}

void ContentStreamWriter::paintPath(const PdfPath& path, const PaintStyle& style, bool fills)
{
    // An empty path writes nothing, leaving an open text object open.
    if (path.isEmpty())
        return;
    endText();
    // A stroke-only path leaves the fill colour untouched, so the remembered fill stays true to
    // the stream.
    if (fills)
        useFillColor(style.fillColor);
    useStrokeColor(style.strokeColor);
    useLineWidth(style.lineWidth);
    m_data += path.data();
    m_data += fills ? "B\n" : "S\n";
}

void ContentStreamWriter::showText(const PaintStyle& style, const std::string& fontName, double size,
    const PdfMatrix& textMatrix, const QByteArray& encodedText)
{
    if (!m_inText) {
        m_data += "BT\n";
        m_inText = true;
    }
    useFillColor(style.fillColor);
    // m_fontName starts empty, so the first text with a named font always writes Tf.
    if (m_fontName != fontName || m_fontSize != size) {
        m_data += fontName;
        m_data += ' ';
        appendPdfNumber(m_data, size);
        m_data += " Tf\n";
        m_fontName = fontName;
        m_fontSize = size;
    }
    // Tm sets the text matrix outright, so each text is placed on its own, whatever was shown
    // before it in the same text object.
    for (const double value : {textMatrix.a, textMatrix.b, textMatrix.c, textMatrix.d, textMatrix.x, textMatrix.y}) {
        appendPdfNumber(m_data, value);
        m_data += ' ';
    }
    m_data += "Tm\n";
    m_data += encodedText;
    m_data += " Tj\n";
}

void ContentStreamWriter::drawForm(const std::string& formName)
{
    endText();
    m_data += formName;
    m_data += " Do\n";
}

QByteArray ContentStreamWriter::data() const
{
    return m_inText ? m_data + "ET\n" : m_data;
}

void ContentStreamWriter::endText()
{
    if (!m_inText)
        return;
    m_data += "ET\n";
    m_inText = false;
}

void ContentStreamWriter::useFillColor(std::uint32_t color)
{
    // The remembered colour starts empty, so its first use always writes the operator.
    if (m_fillColor == color)
        return;
    appendColor(m_data, color, "rg");
    m_fillColor = color;
}

void ContentStreamWriter::useStrokeColor(std::uint32_t color)
{
    if (m_strokeColor == color)
        return;
    appendColor(m_data, color, "RG");
    m_strokeColor = color;
}

void ContentStreamWriter::useLineWidth(double width)
{
    if (m_lineWidth == width)
        return;
    appendPdfNumber(m_data, width);
    m_data += " w\n";
    m_lineWidth = width;
}
