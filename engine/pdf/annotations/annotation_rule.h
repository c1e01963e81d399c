#pragma once

#include <optional>
#include <string>

#include <qpdf/QPDFObjectHandle.hh>

// Which of a page's annotations FlattenAnnots merges into the page's content (the rule is
// stated in pdf_document.h). Each annotation is read once and only as far as its fate needs:
// its subtype first (a link or a file attachment is read no further), then its flags, its
// rectangle and its normal appearance, and for a form widget its field's type and value.
// Nothing here changes the document.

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
