#include "engine/pdf/annotations/annotation_rule.h"

#include "engine/pdf/annotations/annotation_accessors.h"
#include "engine/pdf/annotations/field_appearance.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>

#include <array>
#include <string_view>

namespace {

// The annotations that hold nothing beyond their look: the markup annotations but the file
// attachment, the sound and the redaction (which holds a removal still to be applied). Form
// widgets are judged by their field.
constexpr std::array<std::string_view, 15> mergedSubtypes {"/Text", "/FreeText", "/Line", "/Square", "/Circle",
    "/Polygon", "/PolyLine", "/Highlight", "/Underline", "/Squiggly", "/StrikeOut", "/Stamp", "/Caret", "/Ink",
    "/Widget"};

bool isMergedSubtype(const std::string& subtype)
{
    for (std::string_view merged : mergedSubtypes) {
        if (merged == subtype)
            return true;
    }
    return false;
}

bool hasArea(QPDFObjectHandle rectangle)
{
    return rectangle.isRectangle() && hasArea(rectangle.getArrayAsRectangle());
}

// An appearance stream with data, that fits its annotation's rectangle.
bool isDrawable(QPDFObjectHandle appearance)
{
    QPDFObjectHandle length = appearance.getDict().getKey("/Length");
    return !(length.isInteger() && length.getIntValue() == 0) && fitsItsRectangle(appearance);
}

AnnotationFate fateOfWidget(QPDFObjectHandle widget, const FormSettings& form)
{
    QPDFObjectHandle typeEntry = inheritedFieldEntry(widget, "/FT");
    const std::string type = typeEntry.isName() ? typeEntry.getName() : std::string();
    if (type == "/Btn")
        return AnnotationFate::Merged;
    if (type != "/Tx" && type != "/Ch")
        return AnnotationFate::Stays;  // a signature, or a widget of no field we know
    // An empty field is left to be filled in: merged, its box would be gone.
    QPDFObjectHandle value = inheritedFieldEntry(widget, "/V");
    if (!value.isString() || value.getUTF8Value().empty())
        return AnnotationFate::Stays;
    if (!form.needAppearances && normalAppearance(widget).isStream())
        return AnnotationFate::Merged;
    // The generator needs the field as the form holds it, an object of the document.
    return widget.isIndirect() && generatorDrawsValue(widget) ? AnnotationFate::MergedGenerated : AnnotationFate::Stays;
}

} // namespace

FormSettings FormSettings::of(QPDF& pdf)
{
    QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
    FormSettings settings;
    if (form.isDictionary()) {
        QPDFObjectHandle need = form.getKey("/NeedAppearances");
        settings.needAppearances = need.isBool() && need.getBoolValue();
    }
    return settings;
}

std::optional<AnnotationFate> fateOfSubtype(const std::string& subtype)
{
    if (subtype == "/Popup")
        return AnnotationFate::Popup;
    if (!isMergedSubtype(subtype))
        return AnnotationFate::Stays;
    return std::nullopt;
}

AnnotationFate fateOf(QPDFObjectHandle annotation, const FormSettings& form)
{
    if (!annotation.isDictionary())
        return AnnotationFate::Stays;
    QPDFObjectHandle subtypeEntry = annotation.getKey("/Subtype");
    const std::string subtype = subtypeEntry.isName() ? subtypeEntry.getName() : std::string();
    if (const std::optional<AnnotationFate> fate = fateOfSubtype(subtype))
        return *fate;
    // Shown and printed: neither hidden nor kept off the screen, and printed (merged, an
    // annotation that only the screen shows would be printed too). Optional content decides
    // whether the reader shows it: it stays under that control.
    // Flags beyond an int are no flags to readers (and qpdf's drawing would warn about them).
    QPDFObjectHandle flagsEntry = annotation.getKey("/F");
    const long long flags = integerOf(flagsEntry);
    if (exceedsInt(flagsEntry) || (flags & (an_hidden | an_no_view)) != 0 || (flags & an_print) == 0 || annotation.hasKey("/OC"))
        return AnnotationFate::Stays;
    if (!hasArea(annotation.getKey("/Rect")))
        return AnnotationFate::Stays;
    const AnnotationFate fate = subtype == "/Widget" ? fateOfWidget(annotation, form) : AnnotationFate::Merged;
    if (fate != AnnotationFate::Merged)
        return fate;
    QPDFObjectHandle appearance = normalAppearance(annotation);
    return appearance.isStream() && isDrawable(appearance) ? AnnotationFate::Merged : AnnotationFate::Stays;
}
