#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <string>

// Appearances of text and choice fields drawn by qpdf's generator
// (QPDFFormFieldObjectHelper::generateAppearance), for the fields that FlattenAnnots merges
// although they have no appearance of their own or the form asks for new ones
// (/NeedAppearances). The generator draws the value on one line in the font that the field's
// default appearance (/DA) names, each character encoded as that font's /Encoding says
// (WinAnsi or MacRoman, otherwise ASCII); a character that the encoding lacks it draws as "?".

// True when the generator draws the value of the widget's field character for character: a
// value (and, for a list box, options) that the encoding holds whole, without line breaks or
// other control characters, in a field that is not a password's, over an appearance it can
// read (where the widget has one, the generator draws into a copy of it).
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
