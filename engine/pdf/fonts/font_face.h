#pragma once

#include "engine/pdf/fonts/font_locator.h"

#include <QByteArray>
#include <QHash>

#include <cstdint>
#include <memory>

struct FT_LibraryRec_;
struct FT_FaceRec_;

// The metrics of a face in its own font units (unitsPerEm to the em), as its file gives them.
struct FaceMetrics {
    int unitsPerEm = 1000;
    int glyphCount = 0;
    int ascender = 0;   // the hhea ascender: above the baseline, positive
    int descender = 0;  // the hhea descender: below the baseline, negative as in the file
    int capHeight = 0;  // OS/2 cap height, or the ascender when the file has none
    int xMin = 0;       // the head table's box around every glyph
    int yMin = 0;
    int xMax = 0;
    int yMax = 0;
    double italicAngle = 0.0;  // degrees counter-clockwise from the vertical (post table)
    int weightClass = 400;     // OS/2 weight, 100 to 900
    bool fixedPitch = false;
    bool italic = false;
};

// One TrueType face loaded with FreeType: the bytes of its file (kept for the subsetter), its
// metrics, and the glyph and advance of each character, looked up once per character.
class FontFace {
public:
    // A character's glyph and its advance in font units; id 0 when the face lacks it.
    struct Glyph {
        std::uint16_t id = 0;
        std::int32_t advance = 0;
    };

    // Reads and opens the face; nullptr when the file is unreadable or not a TrueType face.
    static std::unique_ptr<FontFace> load(const FontLocation& location);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    Glyph glyph(char32_t codePoint) const;
    std::int32_t advance(std::uint16_t glyphId) const;
    const FaceMetrics& metrics() const { return m_metrics; }
    // The PostScript name ("LiberationSans"), reduced to letters, digits and '-'.
    QByteArray postScriptName() const;
    const QByteArray& fontData() const { return m_fontData; }
    int faceIndex() const { return m_location.faceIndex; }

private:
    FontFace(const FontLocation& location, QByteArray fontData);
    bool open();

    FontLocation m_location;
    QByteArray m_fontData;
    FT_LibraryRec_* m_library = nullptr;
    FT_FaceRec_* m_face = nullptr;
    FaceMetrics m_metrics;
    mutable QHash<char32_t, Glyph> m_glyphs;
};
