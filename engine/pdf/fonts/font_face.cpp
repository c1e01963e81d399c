/*
 * Reads a font file into memory and opens it with FreeType. It accepts only SFNT faces that have a
 * non-empty glyf table, a nonzero units per em and a Unicode charmap. open copies the face's
 * metrics, taking the cap height from OS/2 version 2 or later and the italic angle from post.
 * glyph caches each code point's glyph id and unscaled advance, so a repeated lookup skips
 * FreeType. The file bytes stay in m_fontData because FT_New_Memory_Face reads them in place for
 * the face's whole life.
 */
#include "engine/pdf/fonts/font_face.h"

#include <QFile>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

std::unique_ptr<FontFace> FontFace::load(const FontLocation& location)
{
    QFile file(location.path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // The face is kept only if open succeeds; on failure the destructor releases whatever FreeType
    // objects open had already made.
    std::unique_ptr<FontFace> face(new FontFace(location, file.readAll()));
    if (!face->open())
        return nullptr;
    return face;
}

FontFace::FontFace(const FontLocation& location, QByteArray fontData)
    : m_location(location)
    , m_fontData(std::move(fontData))
{
}

FontFace::~FontFace()
{
    // The face is released before its library, because FT_Done_FreeType also frees the library's
    // faces.
    if (m_face)
        FT_Done_Face(m_face);
    if (m_library)
        FT_Done_FreeType(m_library);
}

bool FontFace::open()
{
    // A library of its own per face: FreeType libraries are not shared between threads.
    if (FT_Init_FreeType(&m_library) != 0)
        return false;
    if (FT_New_Memory_Face(m_library, reinterpret_cast<const FT_Byte*>(m_fontData.constData()),
            static_cast<FT_Long>(m_fontData.size()), m_location.faceIndex, &m_face) != 0)
        return false;
    FT_ULong glyfLength = 0;
    const bool hasTrueTypeOutlines = FT_IS_SFNT(m_face)
        && FT_Load_Sfnt_Table(m_face, TTAG_glyf, 0, nullptr, &glyfLength) == 0 && glyfLength > 0;
    if (!hasTrueTypeOutlines || m_face->units_per_EM == 0
        || FT_Select_Charmap(m_face, FT_ENCODING_UNICODE) != 0)
        return false;

    m_metrics.unitsPerEm = m_face->units_per_EM;
    m_metrics.glyphCount = static_cast<int>(m_face->num_glyphs);
    m_metrics.ascender = m_face->ascender;
    m_metrics.descender = m_face->descender;
    m_metrics.capHeight = m_face->ascender;
    m_metrics.xMin = static_cast<int>(m_face->bbox.xMin);
    m_metrics.yMin = static_cast<int>(m_face->bbox.yMin);
    m_metrics.xMax = static_cast<int>(m_face->bbox.xMax);
    m_metrics.yMax = static_cast<int>(m_face->bbox.yMax);
    m_metrics.fixedPitch = FT_IS_FIXED_WIDTH(m_face);
    m_metrics.italic = (m_face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2))) {
        m_metrics.weightClass = os2->usWeightClass;
        if (os2->version >= 2 && os2->sCapHeight > 0)
            m_metrics.capHeight = os2->sCapHeight;
    }
    if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_POST)))
        m_metrics.italicAngle = static_cast<double>(post->italicAngle) / 65536.0;
    return true;
}

FontFace::Glyph FontFace::glyph(char32_t codePoint) const
{
    const auto cached = m_glyphs.constFind(codePoint);
    if (cached != m_glyphs.constEnd())
        return *cached;
    Glyph glyph;
    const FT_UInt index = FT_Get_Char_Index(m_face, codePoint);
    // Index 0 is the missing glyph, and an index above 0xFFFF cannot fit the 16-bit id, so both
    // leave id and advance 0. Such misses are cached as well.
    if (index > 0 && index <= 0xFFFF) {
        glyph.id = static_cast<std::uint16_t>(index);
        glyph.advance = advance(glyph.id);
    }
    m_glyphs.insert(codePoint, glyph);
    return glyph;
}

std::int32_t FontFace::advance(std::uint16_t glyphId) const
{
    // Unscaled: the hmtx value in font units, read without loading the outline.
    FT_Fixed advance = 0;
    // A failed lookup reports an advance of 0.
    if (FT_Get_Advance(m_face, glyphId, FT_LOAD_NO_SCALE, &advance) != 0)
        return 0;
    return static_cast<std::int32_t>(advance);
}

QByteArray FontFace::postScriptName() const
{
    const char* name = FT_Get_Postscript_Name(m_face);
    QByteArray cleaned;
    // Without a PostScript name the family name is used. Only ASCII letters, digits and '-' are
    // kept, so "Liberation Sans" becomes "LiberationSans", and an empty result becomes "Font".
    for (const char* c = name ? name : m_face->family_name; c && *c; ++c) {
        if ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '-')
            cleaned += *c;
    }
    return cleaned.isEmpty() ? QByteArray("Font") : cleaned;
}
