#include "engine/pdf/fonts/embedded_font.h"

#include "engine/pdf/fonts/font_face.h"
#include "engine/pdf/fonts/font_locator.h"
#include "engine/pdf/fonts/font_subset.h"
#include "engine/pdf/fonts/to_unicode_cmap.h"
#include "engine/pdf/pdf_syntax.h"

#include <QCryptographicHash>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Marks a glyph that no encoded text has used yet.
constexpr char32_t unusedGlyph = ~char32_t(0);

// FontDescriptor flags.
constexpr int fixedPitchFlag = 1;
constexpr int symbolicFlag = 4;  // glyphs beyond the standard Latin set, as CID fonts have
constexpr int italicFlag = 64;

// Calls visit(codePoint) for each character of text: a surrogate pair gives one character
// beyond the Basic Multilingual Plane, a lone surrogate (half of a broken pair) gives none.
template <typename Visit>
void forEachCodePoint(const QString& text, Visit visit)
{
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < length && text[i + 1].isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (!QChar::isSurrogate(unit)) {
            visit(char32_t(unit));
        }
    }
}

// The six capital letters that mark a subset's name ("ABCDEF+LiberationSans"), the same
// for the same glyphs so that writing a document twice gives the same file.
std::string subsetTag(const std::vector<std::uint16_t>& glyphs)
{
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(glyphs.data()), qsizetype(glyphs.size() * sizeof(std::uint16_t))),
        QCryptographicHash::Sha1);
    std::string tag;
    for (int i = 0; i < 6; ++i)
        tag += char('A' + static_cast<unsigned char>(digest[i]) % 26);
    return tag;
}

QPDFObjectHandle integer(double value)
{
    return QPDFObjectHandle::newInteger(std::lround(value));
}

} // namespace

struct EmbeddedFont::Impl {
    std::unique_ptr<FontFace> face;
    // By glyph id: the character that the glyph was first encoded from, or unusedGlyph.
    std::vector<char32_t> characterOfGlyph;
    PdfObjects* objects = nullptr;  // the document the font objects belong to
    QPDFObjectHandle font;        // the Type 0 font that pages refer to
    QPDFObjectHandle cidFont;     // its descendant
    QPDFObjectHandle descriptor;  // the descendant's font descriptor

    // Font units to points at size, and to the thousandths of an em of PDF font dictionaries.
    double toPoints(double units, double size) const { return units * size / face->metrics().unitsPerEm; }
    double toThousandths(double units) const { return toPoints(units, 1000.0); }

    void makeFontObjects(PdfObjects& target);
    QPDFObjectHandle widths(const std::vector<std::uint16_t>& glyphs) const;
};

EmbeddedFont::EmbeddedFont(const QString& family)
    : m_impl(std::make_unique<Impl>())
{
    if (const std::optional<FontLocation> location = locateTrueTypeFont(family))
        m_impl->face = FontFace::load(*location);
    if (m_impl->face)
        m_impl->characterOfGlyph.assign(static_cast<std::size_t>(m_impl->face->metrics().glyphCount), unusedGlyph);
}

EmbeddedFont::~EmbeddedFont() = default;

bool EmbeddedFont::isValid() const
{
    return m_impl->face != nullptr;
}

double EmbeddedFont::textWidth(const QString& text, double size) const
{
    if (!isValid())
        return 0.0;
    std::int64_t units = 0;
    forEachCodePoint(text, [this, &units](char32_t codePoint) { units += m_impl->face->glyph(codePoint).advance; });
    return m_impl->toPoints(double(units), size);
}

double EmbeddedFont::ascent(double size) const
{
    return isValid() ? m_impl->toPoints(m_impl->face->metrics().ascender, size) : 0.0;
}

double EmbeddedFont::descent(double size) const
{
    return isValid() ? m_impl->toPoints(-m_impl->face->metrics().descender, size) : 0.0;
}

QByteArray EmbeddedFont::encode(const QString& text)
{
    QByteArray encoded;
    encoded.reserve(2 + 4 * text.size());
    encoded += '<';
    if (isValid()) {
        forEachCodePoint(text, [this, &encoded](char32_t codePoint) {
            const FontFace::Glyph glyph = m_impl->face->glyph(codePoint);
            if (glyph.id == 0 || glyph.id >= m_impl->characterOfGlyph.size())
                return;
            appendHexCode(encoded, glyph.id);
            char32_t& character = m_impl->characterOfGlyph[glyph.id];
            if (character == unusedGlyph)
                character = codePoint;
        });
    }
    encoded += '>';
    return encoded;
}

QPDFObjectHandle EmbeddedFont::fontObject(PdfObjects& objects)
{
    if (!isValid())
        return QPDFObjectHandle::newNull();
    if (m_impl->objects != &objects)
        m_impl->makeFontObjects(objects);
    return m_impl->font;
}

// The font starts complete but without its program, widths and ToUnicode map: a valid
// (unembedded) font while pages are drawn, which finish() then fills in.
void EmbeddedFont::Impl::makeFontObjects(PdfObjects& target)
{
    const FaceMetrics& metrics = face->metrics();
    const std::string baseFont = "/" + face->postScriptName().toStdString();
    int flags = symbolicFlag;
    if (metrics.fixedPitch)
        flags |= fixedPitchFlag;
    if (metrics.italic)
        flags |= italicFlag;
    // Readers use StemV only to pick a substitute's weight; this estimate follows the weight class.
    const double stemV = 10.0 + 220.0 * (metrics.weightClass - 50) / 900.0;

    descriptor = target.add(QPDFObjectHandle::parse("<< /Type /FontDescriptor >>"));
    descriptor.replaceKey("/FontName", QPDFObjectHandle::newName(baseFont));
    descriptor.replaceKey("/Flags", QPDFObjectHandle::newInteger(flags));
    descriptor.replaceKey("/FontBBox", QPDFObjectHandle::newArray({integer(toThousandths(metrics.xMin)),
        integer(toThousandths(metrics.yMin)), integer(toThousandths(metrics.xMax)), integer(toThousandths(metrics.yMax))}));
    descriptor.replaceKey("/ItalicAngle", QPDFObjectHandle::newReal(metrics.italicAngle, 2));
    descriptor.replaceKey("/Ascent", integer(toThousandths(metrics.ascender)));
    descriptor.replaceKey("/Descent", integer(toThousandths(metrics.descender)));
    descriptor.replaceKey("/CapHeight", integer(toThousandths(metrics.capHeight)));
    descriptor.replaceKey("/StemV", integer(stemV));

    cidFont = target.add(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /CIDFontType2 /CIDToGIDMap /Identity"
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>"));
    cidFont.replaceKey("/BaseFont", QPDFObjectHandle::newName(baseFont));
    cidFont.replaceKey("/FontDescriptor", descriptor);
    cidFont.replaceKey("/DW", integer(toThousandths(face->advance(0))));

    font = target.add(QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type0 /Encoding /Identity-H >>"));
    font.replaceKey("/BaseFont", QPDFObjectHandle::newName(baseFont));
    font.replaceKey("/DescendantFonts", QPDFObjectHandle::newArray({cidFont}));
    // Only now do the objects count as made: when one of them could not be made (a file with
    // no object number left), the next call tries again rather than hand out a font that is
    // not there, which would leave a dangling entry in a page's resources.
    objects = &target;
}

// The /W array: runs of consecutive glyph ids share one entry, "first [w1 w2 ...]".
QPDFObjectHandle EmbeddedFont::Impl::widths(const std::vector<std::uint16_t>& glyphs) const
{
    QPDFObjectHandle array = QPDFObjectHandle::newArray();
    QPDFObjectHandle run;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (i == 0 || glyphs[i] != glyphs[i - 1] + 1) {
            array.appendItem(QPDFObjectHandle::newInteger(glyphs[i]));
            run = array.appendItemAndGetNew(QPDFObjectHandle::newArray());
        }
        run.appendItem(QPDFObjectHandle::newReal(toThousandths(face->advance(glyphs[i])), 3));
    }
    return array;
}

bool EmbeddedFont::finish(PdfObjects& objects)
{
    if (!isValid())
        return false;
    fontObject(objects);
    Impl& d = *m_impl;

    std::vector<std::uint16_t> glyphs;
    std::vector<CodeToUnicode> characters;
    for (std::size_t id = 1; id < d.characterOfGlyph.size(); ++id) {
        if (d.characterOfGlyph[id] == unusedGlyph)
            continue;
        glyphs.push_back(static_cast<std::uint16_t>(id));
        characters.emplace_back(static_cast<std::uint16_t>(id), d.characterOfGlyph[id]);
    }
    const QByteArray program = subsetTrueTypeFont(d.face->fontData(), d.face->faceIndex(), glyphs);
    if (program.isEmpty())
        return false;

    const QPDFObjectHandle fontFile = objects.addStream(
        QPDFObjectHandle::newDictionary({{"/Length1", QPDFObjectHandle::newInteger(program.size())}}),
        std::string_view(program.constData(), std::size_t(program.size())));
    const QPDFObjectHandle baseFont = QPDFObjectHandle::newName(
        "/" + subsetTag(glyphs) + "+" + d.face->postScriptName().toStdString());

    d.descriptor.replaceKey("/FontName", baseFont);
    d.descriptor.replaceKey("/FontFile2", fontFile);
    d.cidFont.replaceKey("/BaseFont", baseFont);
    d.cidFont.replaceKey("/W", d.widths(glyphs));
    d.font.replaceKey("/BaseFont", baseFont);
    const QByteArray cmap = toUnicodeCMap(characters);
    d.font.replaceKey("/ToUnicode", objects.addStream(QPDFObjectHandle::newNull(), std::string_view(cmap.constData(), std::size_t(cmap.size()))));
    return true;
}
