#pragma once

#include <optional>
#include <string>

#include <qpdf/QPDFObjectHandle.hh>

// Flattening (FlattenAnnots) merges into its page's content the normal appearance of each
// annotation that a reader shows and prints and that holds nothing beyond its look: widgets of
// text, choice and button fields, and markup annotations (text notes, free text, lines,
// squares, circles, polygons, polylines, highlights, underlines, squiggly and strike-out
// marks, stamps, carets, ink). The normal appearance is /AP /N, or where /N holds appearance
// states, the state that /AS names. Everything else stays in place, untouched:
// - what holds more than its look: links, file attachments (with their files), sounds,
//   movies, screens, rich media, 3D, redactions, watermarks and every other kind; signature
//   fields, their widgets and the form's entries that lead to them (/Fields, /SigFlags);
// - what a reader does not show, or shows but does not print: an annotation flagged Hidden or
//   NoView, one without the Print flag (merged, it would be printed), one under optional
//   content (/OC, which decides whether readers show it), one whose rectangle has no area,
//   one without a normal appearance, with an empty one (no data) or with one whose box has no
//   area;
// - a text or choice field without a value (left to be filled in), and a field that needs its
//   appearance drawn (the form's /NeedAppearances is true, or it has none) that qpdf's
//   generator cannot draw as readers do. The generator draws text and choice fields only, the
//   value on one line from the left in the /DA font (its encoding WinAnsi, MacRoman or else
//   ASCII), and ignores: a character its font's encoding lacks (drawn "?"), a line break or
//   other control character; quadding /Q, centred or right-aligned (the field tree's or the
//   form's); the password flag (dots), the multiline flag (wrapping from the top), the comb
//   flag (one character a cell of /MaxLen), the rich text flag and rich text /RV; a list box's
//   rows (it picks its own, not /TI, and its own highlight for /I); the widget's /MK rotation
//   /R, background /BG and border /BC (with /BS); a /DA font size of 0 (auto size) or outside
//   1 to 1000 (drawn at 11); a /DA without a font, a font found neither in the appearance's
//   resources nor in the form's /DR, a composite or Type 3 font, an /Encoding with
//   /Differences. Such a field stays live, and the form's /NeedAppearances with it; readers
//   draw it. A field with an appearance of its own, where the form does not ask for new ones,
//   is merged as that appearance draws it, as readers show it.
// Reading annotations and fields, the program checks each object's type before asking
// anything of it: a field's /Parent that is not a dictionary ends the walk up the field tree
// (the field reads as having no type, and stays), flags beyond an int are no flags, so that
// the reading never makes qpdf warn.
// A pop-up leaves with a merged parent and stays with one that stays. The merged appearances
// are drawn as form XObjects that the page's resources name, the source's appearance streams
// themselves (a field's appearance drawn by the generator is a new one), with the
// annotation's own opacity (/CA) and blend mode (/BM) as readers apply them; the merged
// annotations leave the page's /Annots, and the merged widgets' fields leave the form's
// /Fields (with a parent field whose kids all left) and /CO. When no field is left the form
// goes from the catalog, except its /SigFlags where it has them.
//
// Each annotation is read once and only as far as its fate needs: its subtype first (a link or
// a file attachment is read no further), then its flags, its rectangle and its normal
// appearance, and for a form widget its field's type and value. Nothing here changes the
// document.

// What becomes of one entry of a page's /Annots.
enum class AnnotationFate {
    Stays,            // left in place, untouched
    Merged,           // its normal appearance is drawn into the page, and it leaves /Annots
    MergedGenerated,  // a field whose appearance qpdf's generator draws first, then Merged
    Popup,            // a pop-up: it leaves with its parent when the parent is merged
};

// What the fate of a form widget depends on beyond the widget: the form's /NeedAppearances
// (every text and choice field is then drawn anew, as readers would draw it).
struct FormSettings {
    bool needAppearances = false;

    static FormSettings of(QPDF& pdf);
};

AnnotationFate fateOf(QPDFObjectHandle annotation, const FormSettings& form);
// The fate that an annotation's subtype alone decides (a pop-up, or one that stays whatever
// else it holds, such as a link); nothing when more of it must be read.
std::optional<AnnotationFate> fateOfSubtype(const std::string& subtype);
