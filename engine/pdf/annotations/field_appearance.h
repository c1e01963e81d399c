#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <string>

// Appearances of text and choice fields drawn by qpdf's generator
// (QPDFFormFieldObjectHelper::generateAppearance), for the fields that FlattenAnnots merges
// although they have no appearance of their own or the form asks for new ones
// (/NeedAppearances). The generator draws the value on one line, from the left, vertically
// centred, in the font and size of the last Tf of the field's default appearance (/DA), each
// character encoded as that font's /Encoding names (WinAnsi or MacRoman, otherwise ASCII); a
// character that the encoding lacks it draws as "?". Where the widget has an appearance, it
// replaces what its /Tx marked content holds and keeps the rest.

// True when the generator draws the widget's field as readers do: a text field or a combo box
// whose value the encoding holds whole, without line breaks or other control characters, over
// an appearance it can read, and none of what the generator leaves out (see annotation_rule.h):
// quadding, the multiline, password, comb and rich text flags, rich text (/RV), a list box's
// rows, the widget's rotation, background and border (/MK), a font size it does not take (0,
// for auto size), a font it cannot find or whose codes are not its encoding's name alone. The
// field tree up from the widget must be dictionaries all through, as qpdf's helpers read it.
bool generatorDrawsValue(QPDFObjectHandle widget);

// The widget's appearance as the generator draws it, the document's objects left as they
// were: annotation is a direct copy of the widget whose /AP /N is the stream that the
// generator made (an object that qpdf numbered itself), and data that stream's content as
// drawn (qpdf keeps the drawing as a filter on the stream, which only its decoded data shows).
struct GeneratedAppearance {
    QPDFObjectHandle annotation;
    QPDFObjectHandle stream;
    std::string data;
};
GeneratedAppearance generateFieldAppearance(QPDFObjectHandle widget);

// A copy of the stream's dictionary for a stream of its decoded data: without the entries that
// describe how its data is stored (/Length, /Filter, /DecodeParms, /DL).
QPDFObjectHandle entriesOfDecoded(QPDFObjectHandle stream);
