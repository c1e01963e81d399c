#include "engine/pdf/drawing/content_stream_writer.h"
#include "engine/pdf/pdf_syntax.h"

#include "support/french_locale.h"

#include <gtest/gtest.h>

#include <limits>

// Guards against numbers written with the user's decimal comma ("1,5" is two operands and
// corrupts the page), in exponent form, with needless digits, or as "-0" or "nan".
TEST(ContentStreamWriterTest, NumbersAreWrittenInTheCLocale)
{
    const ScopedFrenchLocale french;
    ASSERT_TRUE(french.isActive()) << french.failure().toStdString();
    const struct {
        double value;
        const char* written;
    } rows[] = {
        {1.5, "1.5"},
        {-3.25, "-3.25"},
        {2.0, "2"},
        {0.12345, "0.123"},
        {-0.9986, "-0.999"},
        {123456789.0, "123456789"},
        {1e-7, "0"},
        {-1e-7, "0"},
        {1e20, "100000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& row : rows) {
        QByteArray out;
        appendPdfNumber(out, row.value);
        EXPECT_EQ(out, row.written) << row.value;
    }
}

// Guards against a path painted with the colours in force when it was begun, or colour and
// width operators repeated for every shape.
TEST(ContentStreamWriterTest, StateIsWrittenOnlyWhenItChanges)
{
    ContentStreamWriter writer;
    PdfPath line;
    line.moveTo({0, 0});
    line.lineTo({10, 0});
    const PaintStyle red {0xFF0000, 0xFF0000, 2.0};
    writer.strokePath(line, red);
    writer.strokePath(line, red);
    writer.fillAndStrokePath(line, PaintStyle {0x0000FF, 0xFF0000, 2.0});
    EXPECT_EQ(writer.data(), "1 0 0 RG\n2 w\n0 0 m\n10 0 l\nS\n"
                             "0 0 m\n10 0 l\nS\n"
                             "0 0 1 rg\n0 0 m\n10 0 l\nB\n");
}

// Guards against a text object left open at the end of the stamp or around a path, and against
// the font set again for every text that uses the one in force.
TEST(ContentStreamWriterTest, TextsShareATextObjectAndTheFont)
{
    ContentStreamWriter writer;
    const PaintStyle black;
    const PdfMatrix shifted {1, 0, 0, 1, 10, 20};
    writer.showText(black, "/F1", 10, shifted, "<01>");
    writer.showText(PaintStyle {0xFF0000, 0, 1.0}, "/F1", 10, shifted, "<02>");
    writer.showText(black, "/F1", 12, shifted, "<03>");
    EXPECT_EQ(writer.data(), "BT\n0 0 0 rg\n/F1 10 Tf\n1 0 0 1 10 20 Tm\n<01> Tj\n"
                             "1 0 0 rg\n1 0 0 1 10 20 Tm\n<02> Tj\n"
                             "0 0 0 rg\n/F1 12 Tf\n1 0 0 1 10 20 Tm\n<03> Tj\nET\n");
    PdfPath line;
    line.moveTo({0, 0});
    line.lineTo({10, 0});
    writer.strokePath(line, black);
    writer.showText(black, "/F1", 12, shifted, "<04>");
    EXPECT_TRUE(writer.data().endsWith("<03> Tj\nET\n0 0 0 RG\n1 w\n0 0 m\n10 0 l\nS\nBT\n1 0 0 1 10 20 Tm\n<04> Tj\nET\n"));
}
