#pragma once

#include "engine/pdf/update/pdf_objects.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <QByteArray>
#include <QString>

#include <memory>

// One font family of one document: resolved to an installed face through fontconfig
// ("Arial" gives Liberation Sans here), measured with FreeType, and embedded when the
// document is written as a subset of the glyphs its pages use (CIDFontType2, Identity-H,
// CIDToGIDMap Identity, with a ToUnicode map), so that the stamped text is searchable.
//
// The Type 0 font dictionary is one indirect object of the document, made at the first
// fontObject() call so that pages can refer to it while they are drawn; finish() fills it
// in once every page is drawn. Characters the face lacks are skipped: they are neither
// measured nor drawn.
class EmbeddedFont {
public:
    // Loads the face for family; isValid() is false when no face is found.
    explicit EmbeddedFont(const QString& family);
    ~EmbeddedFont();
    EmbeddedFont(const EmbeddedFont&) = delete;
    EmbeddedFont& operator=(const EmbeddedFont&) = delete;

    bool isValid() const;

    // Metrics at size points (size may be 0 or negative: the values scale with it). Ascent and
    // descent are the face's hhea ascender and descender (0.905 and 0.212 em for Arial and
    // Liberation Sans). All are 0 when the font is not valid.
    double textWidth(const QString& text, double size) const;  // sum of advances, no kerning
    double ascent(double size) const;                           // positive
    double descent(double size) const;                          // positive

    // The text as the operand of a Tj in a content stream ("<0024...>", two bytes per glyph),
    // remembering its glyphs and their Unicode values for the subset and the ToUnicode map.
    QByteArray encode(const QString& text);

    // The Type 0 font dictionary of this font in the document of objects, made once per document (a null object
    // when the font is not valid). Until finish() it is a valid font that is not embedded.
    QPDFObjectHandle fontObject(PdfObjects& objects);
    // Fills the font dictionary: subset font program, widths, descriptor, ToUnicode (a font
    // with no glyph drawn stays valid). Returns false when the font is not valid or the
    // subset cannot be made.
    bool finish(PdfObjects& objects);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
