#include "engine/pdf/annotations/field_appearance.h"

#include "engine/pdf/annotations/annotation_accessors.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Constants.h>
#include <qpdf/Pl_QPDFTokenizer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// The font and size of the last Tf of a default appearance, as the generator takes them: the
// last name and the last number read before it.
class FontFinder : public QPDFObjectHandle::TokenFilter {
public:
    void handleToken(QPDFTokenizer::Token const& token) override
    {
        if (token.getType() == QPDFTokenizer::tt_name) {
            m_lastName = token.getValue();
        } else if (token.getType() == QPDFTokenizer::tt_integer || token.getType() == QPDFTokenizer::tt_real) {
            m_lastNumber = std::strtod(token.getValue().c_str(), nullptr);
        } else if (token.isWord("Tf")) {
            fontName = m_lastName;
            fontSize = m_lastNumber;
        }
    }
    std::string fontName;
    double fontSize = 0;

private:
    std::string m_lastName;
    double m_lastNumber = 0;
};

// The entry of the form (the catalog's /AcroForm), where the field tree leaves one to it.
QPDFObjectHandle formEntry(QPDFObjectHandle widget, const std::string& key)
{
    QPDFObjectHandle form = widget.getQPDF().getRoot().getKey("/AcroForm");
    return form.isDictionary() ? form.getKey(key) : QPDFObjectHandle::newNull();
}

// The font named in the resources' /Font, or a null handle when the resources have no such
// entry (an uninitialized one, as the generator tells the two apart).
QPDFObjectHandle fontEntry(QPDFObjectHandle resources, const std::string& name)
{
    if (!resources.isDictionary())
        return {};
    QPDFObjectHandle fonts = resources.getKey("/Font");
    if (!fonts.isDictionary() || !fonts.hasKey(name))
        return {};
    return fonts.getKey(name);
}

using Encoder = bool (*)(std::string const&, std::string&, char);

// The encoding in which the generator writes the value, one byte a character: the one that
// the font names, looked up in the appearance's resources or else the form's /DR. Nothing
// when readers would encode otherwise: no such font, or one whose codes are not its encoding's
// name alone (a composite or Type 3 font, /Differences).
std::optional<Encoder> encoderOf(const std::string& fontName, QPDFObjectHandle widget, QPDFObjectHandle appearance)
{
    QPDFObjectHandle font = fontEntry(appearance.isStream() ? appearance.getDict().getKey("/Resources") : QPDFObjectHandle(), fontName);
    if (!font.isInitialized())
        font = fontEntry(formEntry(widget, "/DR"), fontName);
    if (!font.isInitialized() || !font.isDictionary())
        return std::nullopt;
    QPDFObjectHandle subtype = font.getKey("/Subtype");
    if (!subtype.isNameAndEquals("/Type1") && !subtype.isNameAndEquals("/TrueType") && !subtype.isNameAndEquals("/MMType1"))
        return std::nullopt;
    QPDFObjectHandle encoding = font.getKey("/Encoding");
    if (encoding.isNull() || encoding.isNameAndEquals("/StandardEncoding"))
        return &QUtil::utf8_to_ascii;
    if (encoding.isNameAndEquals("/WinAnsiEncoding"))
        return &QUtil::utf8_to_win_ansi;
    if (encoding.isNameAndEquals("/MacRomanEncoding"))
        return &QUtil::utf8_to_mac_roman;
    return std::nullopt;
}

bool drawsWhole(Encoder encoder, const std::string& text)
{
    std::string encoded;
    const bool control = std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; });
    return !control && encoder(text, encoded, '?');
}

bool isColour(QPDFObjectHandle entry)
{
    return entry.isArray() && entry.getArrayNItems() > 0;
}

// What readers draw of a widget's looks (/MK) that the generator leaves out: a rotation of
// its text, a background, a border.
bool hasLooksOfItsOwn(QPDFObjectHandle widget)
{
    QPDFObjectHandle looks = widget.getKey("/MK");
    if (!looks.isDictionary())
        return false;
    QPDFObjectHandle rotation = looks.getKey("/R");
    return (rotation.isNumber() && rotation.getNumericValue() != 0) || isColour(looks.getKey("/BG"))
        || isColour(looks.getKey("/BC"));
}

// True when qpdf reads the stream's filters without a warning: /Filter a name or an array of
// names, /DecodeParms nothing, one dictionary for every filter or an array of one each, and
// every integer in them an int.
bool hasPlainFilters(QPDFObjectHandle stream)
{
    QPDFObjectHandle entries = stream.getDict();
    QPDFObjectHandle filter = entries.getKey("/Filter");
    const std::vector<QPDFObjectHandle> filters = filter.isArray() ? filter.getArrayAsVector()
        : filter.isNull()                                       ? std::vector<QPDFObjectHandle>()
                                                                : std::vector<QPDFObjectHandle> {filter};
    if (!std::all_of(filters.begin(), filters.end(), [](QPDFObjectHandle name) { return name.isName(); }))
        return false;
    QPDFObjectHandle parameters = entries.getKey("/DecodeParms");
    std::vector<QPDFObjectHandle> each = parameters.isArray() ? parameters.getArrayAsVector() : std::vector<QPDFObjectHandle> {parameters};
    if (parameters.isArray() && !each.empty() && !filters.empty() && each.size() != filters.size())
        return false;
    return std::all_of(each.begin(), each.end(), [](QPDFObjectHandle item) {
        if (item.isNull())
            return true;
        if (!item.isDictionary())
            return false;
        for (auto [key, value] : item.ditems()) {
            if (exceedsInt(value))
                return false;
        }
        return true;
    });
}

// The field flags that change how readers draw a text field: multiline (wrapped, from the
// top), password (dots), comb (one character a cell of /MaxLen) and rich text (/RV).
constexpr long long textFlagsDrawnOtherwise = ff_tx_multiline | ff_tx_password | ff_tx_comb | ff_tx_rich_text;

} // namespace

QPDFObjectHandle entriesOfDecoded(QPDFObjectHandle stream)
{
    QPDFObjectHandle entries = stream.getDict().shallowCopy();
    for (const char* key : {"/Length", "/Filter", "/DecodeParms", "/DL"})
        entries.removeKey(key);
    return entries;
}

bool generatorDrawsValue(QPDFObjectHandle widget)
{
    // qpdf's field helpers walk the tree themselves, warning at a parent that is no dictionary,
    // and read the flags as an int.
    bool whole = false;
    fieldChain(widget, &whole);
    QPDFObjectHandle flagsEntry = inheritedFieldEntry(widget, "/Ff");
    if (!whole || exceedsInt(flagsEntry))
        return false;
    const long long flags = integerOf(flagsEntry);
    QPDFObjectHandle type = inheritedFieldEntry(widget, "/FT");
    if (type.isNameAndEquals("/Tx") && (flags & textFlagsDrawnOtherwise) != 0)
        return false;
    // A list box: the generator picks its rows and highlight its own way (not from /TI, /I).
    if (type.isNameAndEquals("/Ch") && (flags & ff_ch_combo) == 0)
        return false;
    if (!inheritedFieldEntry(widget, "/RV").isNull() || hasLooksOfItsOwn(widget))
        return false;
    // It draws the value on the left whatever the quadding (the field tree's, else the form's).
    QPDFObjectHandle quadding = inheritedFieldEntry(widget, "/Q");
    if (integerOf(quadding.isInteger() ? quadding : formEntry(widget, "/Q")) != 0)
        return false;
    // A size of 0 (readers fit the text to the box) or past its bounds it draws at 11.
    QPDFObjectHandle defaultAppearance = inheritedFieldEntry(widget, "/DA");
    if (!defaultAppearance.isString())
        defaultAppearance = formEntry(widget, "/DA");
    FontFinder finder;
    Pl_QPDFTokenizer tokenizer("default appearance", &finder);
    tokenizer.writeString(defaultAppearance.isString() ? defaultAppearance.getUTF8Value() : std::string());
    tokenizer.finish();
    if (finder.fontName.empty() || !(finder.fontSize > 1 && finder.fontSize < 1000))
        return false;
    QPDFObjectHandle appearance = normalAppearance(widget);
    if (appearance.isStream()
        && (!fitsItsRectangle(appearance) || !hasPlainFilters(appearance)
            || !appearance.pipeStreamData(nullptr, 0, qpdf_dl_generalized)))
        return false;
    const std::optional<Encoder> encoder = encoderOf(finder.fontName, widget, appearance);
    QPDFObjectHandle value = inheritedFieldEntry(widget, "/V");
    return encoder && value.isString() && drawsWhole(*encoder, value.getUTF8Value());
}

GeneratedAppearance generateFieldAppearance(QPDFObjectHandle widget)
{
    QPDF& pdf = widget.getQPDF();
    GeneratedAppearance generated;
    generated.annotation = widget.shallowCopy();
    generated.annotation.removeKey("/AS");
    QPDFObjectHandle current = normalAppearance(widget);
    if (current.isStream()) {
        // The generator draws into the stream it is given: it gets a copy.
        const std::shared_ptr<Buffer> data = current.getStreamData(qpdf_dl_generalized);
        QPDFObjectHandle copy = QPDFObjectHandle::newStream(&pdf, std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
        copy.replaceDict(entriesOfDecoded(current));
        generated.annotation.replaceKey("/AP", QPDFObjectHandle::newDictionary({{"/N", copy}}));
    } else {
        generated.annotation.removeKey("/AP");
    }
    QPDFAnnotationObjectHelper drawn(generated.annotation);
    QPDFFormFieldObjectHelper(widget).generateAppearance(drawn);
    generated.stream = drawn.getAppearanceStream("/N");
    const std::shared_ptr<Buffer> data = generated.stream.getStreamData(qpdf_dl_generalized);
    generated.data.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    return generated;
}
