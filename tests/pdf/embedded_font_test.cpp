#include "engine/pdf/fonts/embedded_font.h"

#include "support/poppler_tools.h"
#include "support/qpdf_check.h"

#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Advances and vertical metrics of Arial, in its 2048 units to the em; Liberation Sans, which
// fontconfig gives for "Arial" here, shares them.
constexpr double arialUnitsPerEm = 2048.0;
constexpr double arialAdvanceH = 1479, arialAdvanceE = 1139, arialAdvanceL = 455, arialAdvanceO = 1139;
constexpr double arialAdvanceA = 1366, arialAdvanceB = 1366, arialAdvanceEuro = 1139;
constexpr double arialAscender = 1854, arialDescender = 434;

constexpr double textSize = 24.0;
constexpr double textX = 72.0;
constexpr double textBaseline = 700.0;
constexpr double pageWidth = 612.0;
constexpr double pageHeight = 792.0;

// Writes a document with one page per text, each drawn in font at textSize from
// (textX, textBaseline), then finishes the font and writes the file.
void writeTextPages(EmbeddedFont& font, const QStringList& texts, const QString& path)
{
    QPDF pdf;
    pdf.emptyPDF();
    PdfObjects objects(pdf);
    QPDFPageDocumentHelper pages(pdf);
    for (const QString& text : texts) {
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        fonts.replaceKey("/F1", font.fontObject(objects));
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/Font", fonts);
        const QByteArray content = QString("BT /F1 %1 Tf %2 %3 Td ").arg(textSize).arg(textX).arg(textBaseline).toLatin1()
            + font.encode(text) + " Tj ET";
        QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
            QString("<< /Type /Page /MediaBox [0 0 %1 %2] >>").arg(pageWidth).arg(pageHeight).toStdString()));
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content.toStdString()));
        pages.addPage(QPDFPageObjectHelper(page), false);
    }
    ASSERT_TRUE(font.finish(objects));
    const QByteArray fileName = path.toLocal8Bit();  // QPDFWriter keeps the pointer until it writes
    QPDFWriter writer(pdf, fileName.constData());
    writer.write();
}

// The FontFile2 stream of the font of the first page of path.
QPDFObjectHandle embeddedFontFile(QPDF& pdf, const QString& path)
{
    pdf.processFile(path.toLocal8Bit().constData());
    QPDFObjectHandle page = QPDFPageDocumentHelper(pdf).getAllPages().front().getObjectHandle();
    return page.getKey("/Resources").getKey("/Font").getKey("/F1").getKey("/DescendantFonts").getArrayItem(0)
        .getKey("/FontDescriptor").getKey("/FontFile2");
}

class EmbeddedFontTest : public ::testing::Test {
protected:
    EmbeddedFont m_font {"Arial"};
    QTemporaryDir m_folder;
    QString m_path = m_folder.filePath("font.pdf");
};

} // namespace

// Guards against widths that do not follow the face's advances (kerning, wrong units, a
// missing or broken character counted), which would put stamps off centre.
TEST_F(EmbeddedFontTest, WidthIsTheSumOfTheAdvances)
{
    ASSERT_TRUE(m_font.isValid());
    const double hello = arialAdvanceH + arialAdvanceE + 2 * arialAdvanceL + arialAdvanceO;
    const struct {
        const char* name;
        QString text;
        double size;
        double expectedUnits;  // the width at size, in font units
    } rows[] = {
        {"hello", "Hello", 12, hello},
        {"one glyph at 1000 points", "H", 1000, arialAdvanceH},
        {"euro sign", "€", 12, arialAdvanceEuro},
        {"empty text", "", 12, 0},
        {"size zero", "Hello", 0, hello},
        {"negative size", "Hello", -12, hello},
        {"character the face lacks", "A中B", 12, arialAdvanceA + arialAdvanceB},
        {"surrogate pair the face lacks", QString::fromUtf8("A\U0001F600B"), 12, arialAdvanceA + arialAdvanceB},
        {"lone surrogate", QString("A") + QChar(0xD83D) + "B", 12, arialAdvanceA + arialAdvanceB},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(m_font.textWidth(row.text, row.size), row.expectedUnits * row.size / arialUnitsPerEm, 1e-9) << row.name;
}

// Guards against a descent given with its file's negative sign, or metrics that ignore the size.
TEST_F(EmbeddedFontTest, AscentAndDescentArePositiveAndScaleWithTheSize)
{
    for (const double size : {12.0, 0.0, -12.0}) {
        EXPECT_NEAR(m_font.ascent(size), arialAscender * size / arialUnitsPerEm, 1e-9) << size;
        EXPECT_NEAR(m_font.descent(size), arialDescender * size / arialUnitsPerEm, 1e-9) << size;
    }
    EXPECT_GT(m_font.descent(12), 0.0);
}

// Guards against broken hex operands: two bytes per drawn glyph, nothing for characters the
// face lacks or for half a surrogate pair.
TEST_F(EmbeddedFontTest, EncodesTwoBytesPerDrawnGlyph)
{
    EXPECT_EQ(m_font.encode(""), "<>");
    const QByteArray encoded = m_font.encode(QString("A中") + QChar(0xD83D) + QString::fromUtf8("B\U0001F600"));
    EXPECT_TRUE(QRegularExpression("^<[0-9A-F]{8}>$").match(QString::fromLatin1(encoded)).hasMatch()) << encoded.constData();
    EXPECT_EQ(encoded, m_font.encode("AB"));
}

// Guards against an unembedded or non-subset font, a missing Unicode map, or glyphs of
// accented, Greek or Cyrillic letters that are lost on the way to the reader.
TEST_F(EmbeddedFontTest, EmbedsASmallSubsetThatReadersExtract)
{
    const QString text = QString::fromUtf8("Pièce n° 12 — 5 € œuvre Straße Ελλάδα Москва");
    writeTextPages(m_font, {text}, m_path);
    ASSERT_TRUE(qpdfCheckPasses(m_path));

    const QList<PdfFontInfo> fonts = pdfFonts(m_path);
    ASSERT_EQ(fonts.size(), 1);
    EXPECT_TRUE(QRegularExpression("^[A-Z]{6}\\+").match(fonts[0].name).hasMatch()) << fonts[0].name.toStdString();
    EXPECT_EQ(fonts[0].type, "CID TrueType");
    EXPECT_EQ(fonts[0].encoding, "Identity-H");
    EXPECT_TRUE(fonts[0].embedded);
    EXPECT_TRUE(fonts[0].subset);
    EXPECT_TRUE(fonts[0].unicodeMap);
    EXPECT_EQ(pdfText(m_path).trimmed(), text);

    // The whole face is about 400 KB; thirty-odd glyphs take a few KB once compressed.
    QPDF pdf;
    QPDFObjectHandle fontFile = embeddedFontFile(pdf, m_path);
    EXPECT_TRUE(fontFile.getDict().getKey("/Filter").isNameAndEquals("/FlateDecode"));
    EXPECT_LT(fontFile.getStreamData()->getSize(), 24000u);
    EXPECT_LT(fontFile.getRawStreamData()->getSize(), 6000u);
}

// Guards against a character the face lacks breaking the file or swallowing its neighbours.
TEST_F(EmbeddedFontTest, DropsCharactersTheFaceLacks)
{
    writeTextPages(m_font, {QString::fromUtf8("Avant 中 après \U0001F600 fin")}, m_path);
    ASSERT_TRUE(qpdfCheckPasses(m_path));
    EXPECT_EQ(pdfText(m_path).simplified(), QString::fromUtf8("Avant après fin"));
}

// Guards against one font (or one subset) per page, and against a subset that holds only
// the glyphs of the last page drawn.
TEST_F(EmbeddedFontTest, PagesShareOneSubsetOfEveryGlyphTheyUse)
{
    const QStringList texts {"Première page", QString::fromUtf8("Ωmega ЖЯ 2")};
    writeTextPages(m_font, texts, m_path);
    ASSERT_TRUE(qpdfCheckPasses(m_path));
    EXPECT_EQ(pdfFonts(m_path).size(), 1);
    for (int page = 1; page <= 2; ++page) {
        EXPECT_EQ(pdfText(m_path, page).trimmed(), texts[page - 1]) << page;
        const QImage image = renderPdfPage(m_path, page, 72);
        ASSERT_FALSE(image.isNull());
        EXPECT_FALSE(inkBounds(image).isEmpty()) << page;
    }
}

// Guards against glyphs missing from the subset (a blank page) and against widths in the
// font dictionary that differ from the measured ones (text drawn longer or shorter).
TEST_F(EmbeddedFontTest, DrawsInkWhereTheTextWasMeasured)
{
    const QString text = "Exhibit 12 gy";
    writeTextPages(m_font, {text}, m_path);
    const QImage image = renderPdfPage(m_path, 1, 72);  // one pixel per point
    ASSERT_EQ(image.size(), QSize(int(pageWidth), int(pageHeight)));
    const QRect ink = inkBounds(image);
    EXPECT_NEAR(ink.left(), textX, 3);
    EXPECT_NEAR(ink.right(), textX + m_font.textWidth(text, textSize), 4);
    // Within the line's ascent and descent, and below the baseline for "g" and "y".
    const double baselineFromTop = pageHeight - textBaseline;
    EXPECT_GE(ink.top(), baselineFromTop - m_font.ascent(textSize) - 1);
    EXPECT_LE(ink.bottom(), baselineFromTop + m_font.descent(textSize) + 1);
    EXPECT_GT(ink.bottom(), baselineFromTop + 2);
}

// Guards against an invalid file when a font was placed on pages but drew no glyph at all.
TEST_F(EmbeddedFontTest, StaysValidWhenNothingWasDrawn)
{
    writeTextPages(m_font, {"", QString::fromUtf8("中")}, m_path);
    EXPECT_TRUE(qpdfCheckPasses(m_path));
    const QList<PdfFontInfo> fonts = pdfFonts(m_path);
    ASSERT_EQ(fonts.size(), 1);
    EXPECT_TRUE(fonts[0].embedded);
}
