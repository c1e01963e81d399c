/*
 * Decides whether qpdf's appearance generator can draw a text or choice field's value faithfully,
 * and runs that generator on a detached copy of the widget. generatorDrawsValue first rejects
 * password fields and appearances that it cannot read or that do not fit. It then predicts the
 * generator's encoding: it takes the last Tf font of /DA, looks for it in the appearance's
 * resources and then in the form's /DR, and checks that every option and the value encode without
 * substitution. generateFieldAppearance hands the generator a shallow copy of the widget and a
 * copy of its normal appearance stream, so the generator never draws into the document's own
 * objects.
 */
#include "engine/pdf/field_appearance.h"

#include "engine/pdf/annotation_rule.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Constants.h>
#include <qpdf/Pl_QPDFTokenizer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <vector>

namespace {

// The font name of the last Tf of a default appearance, as the generator takes it.
class FontNameFinder : public QPDFObjectHandle::TokenFilter {
public:
    // Every name token is remembered, and a Tf word promotes the latest name to the font name.
    // With "/F1 12 Tf /F2 10 Tf" the result is "/F2"; the size operand in between leaves the last
    // name in place.
    void handleToken(QPDFTokenizer::Token const& token) override
    {
        if (token.getType() == QPDFTokenizer::tt_name)
            m_lastName = token.getValue();
        else if (token.isWord("Tf"))
            m_fontName = m_lastName;
    }
    const std::string& fontName() const { return m_fontName; }

private:
    std::string m_lastName;
    std::string m_fontName;
};

std::string fontNameOf(const std::string& defaultAppearance)
{
    FontNameFinder finder;
    Pl_QPDFTokenizer tokenizer("default appearance", &finder);
    tokenizer.writeString(defaultAppearance);
    tokenizer.finish();
    return finder.fontName();
}

// The font named in the resources' /Font, or a null handle when the resources have no such
// entry (an uninitialized one, as the generator tells the two apart).
QPDFObjectHandle fontEntry(QPDFObjectHandle resources, const std::string& name)
{
    // Resources that are not a dictionary, a missing /Font, and a /Font without the name all give
    // the same uninitialized handle, so the caller moves on to the next source.
    if (!resources.isDictionary())
        return {};
    QPDFObjectHandle fonts = resources.getKey("/Font");
    if (!fonts.isDictionary() || !fonts.hasKey(name))
        return {};
    return fonts.getKey(name);
}

using Encoder = bool (*)(std::string const&, std::string&, char);

// The encoding in which the generator writes the value: the one that the /DA font, found in
// the appearance's resources or else the form's /DR, names.
Encoder encoderOf(QPDFFormFieldObjectHelper& field, QPDFObjectHandle appearance)
{
    // A /DA with no Tf leaves the name empty, and the value is then checked against ASCII.
    const std::string name = fontNameOf(field.getDefaultAppearance());
    if (name.empty())
        return &QUtil::utf8_to_ascii;
    QPDFObjectHandle font = fontEntry(appearance.isStream() ? appearance.getDict().getKey("/Resources") : QPDFObjectHandle(), name);
    // The appearance's own resources take precedence; /DR is consulted only when they have no
    // entry of that name.
    if (!font.isInitialized())
        font = fontEntry(field.getDefaultResources(), name);
    QPDFObjectHandle encoding = font.isInitialized() && font.isDictionary() ? font.getKey("/Encoding") : QPDFObjectHandle();
    // Any other /Encoding, whether missing, a different name or not a name at all, falls through
    // to ASCII.
    if (encoding.isInitialized() && encoding.isNameAndEquals("/WinAnsiEncoding"))
        return &QUtil::utf8_to_win_ansi;
    if (encoding.isInitialized() && encoding.isNameAndEquals("/MacRomanEncoding"))
        return &QUtil::utf8_to_mac_roman;
    return &QUtil::utf8_to_ascii;
}

bool drawsWhole(Encoder encoder, const std::string& text)
{
    std::string encoded;
    // Control characters make the text fail even where the encoding holds them: a value containing
    // "\n" is rejected although ASCII has 0x0A. The encoder's result tells whether every character
    // mapped without the '?' substitute.
    const bool control = std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; });
    return !control && encoder(text, encoded, '?');
}

} // namespace

QPDFObjectHandle entriesOfDecoded(QPDFObjectHandle stream)
{
    // The shallow copy keeps the stream's own dictionary unchanged while the storage entries are
    // removed.
    QPDFObjectHandle entries = stream.getDict().shallowCopy();
    for (const char* key : {"/Length", "/Filter", "/DecodeParms", "/DL"})
        entries.removeKey(key);
    return entries;
}

bool generatorDrawsValue(QPDFObjectHandle widget)
{
    QPDFFormFieldObjectHelper field(widget);
    // A password field is refused outright, whatever its value.
    if (field.isText() && (integerOf(field.getInheritableFieldValue("/Ff")) & ff_tx_password) != 0)
        return false;
    QPDFObjectHandle appearance = normalAppearance(widget);
    // A widget without an appearance stream skips this check. A stream that exceeds its rectangle,
    // or whose data cannot be decoded with generalized filters, disqualifies the widget.
    if (appearance.isStream()
        && (!fitsItsRectangle(appearance) || !appearance.pipeStreamData(nullptr, 0, qpdf_dl_generalized)))
        return false;
    const Encoder encoder = encoderOf(field, appearance);
    // Options are checked together with the value. For a field with three choices the list holds
    // four strings, and any one that needs '?' rejects the whole field.
    std::vector<std::string> shown = field.getChoices();
    shown.push_back(field.getValueAsString());
    return std::all_of(shown.begin(), shown.end(), [encoder](const std::string& text) { return drawsWhole(encoder, text); });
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
        // The decoded bytes go into a new stream of the same document. entriesOfDecoded keeps the
        // other dictionary entries and drops the filter entries, which no longer describe the
        // data.
        QPDFObjectHandle copy = QPDFObjectHandle::newStream(&pdf, std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
        copy.replaceDict(entriesOfDecoded(current));
        generated.annotation.replaceKey("/AP", QPDFObjectHandle::newDictionary({{"/N", copy}}));
    } else {
        // With no stream to copy, /AP is dropped so the copy refers to no appearance object of the
        // document.
        generated.annotation.removeKey("/AP");
    }
    QPDFAnnotationObjectHelper drawn(generated.annotation);
    // The field data is read from the original widget, but the drawing goes into the copy held by
    // drawn.
    QPDFFormFieldObjectHelper(widget).generateAppearance(drawn);
    generated.stream = drawn.getAppearanceStream("/N");
    // The stream is read decoded with generalized filters, the same way the original appearance
    // was read before drawing.
    const std::shared_ptr<Buffer> data = generated.stream.getStreamData(qpdf_dl_generalized);
    generated.data.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    return generated;
}
