#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <string>
#include <vector>

// Readings of annotations and form fields that the flattening's rule and its field appearances
// share. Each checks an object's type before asking anything of it, so that reading a source
// never makes qpdf warn: only what qpdf reports about the source itself decides how a copy is
// written.

// The annotation's normal appearance stream: /AP /N, or where /N holds appearance states, the
// state that /AS names; a null object when there is none.
QPDFObjectHandle normalAppearance(QPDFObjectHandle annotation);

// A box of finite, non-zero width and height.
bool hasArea(const QPDFObjectHandle::Rectangle& box);

// Readers fit an appearance to its annotation's rectangle by its /BBox taken through its
// /Matrix: true when that box has an area (a finite, non-zero width and height).
bool fitsItsRectangle(QPDFObjectHandle appearance);

// The value of an integer object; 0 for any other object.
long long integerOf(QPDFObjectHandle value);
// True when value is an integer outside an int, which qpdf's own helpers read as an int with
// a warning.
bool exceedsInt(QPDFObjectHandle value);

// A form field and its parents up the /Parent chain, as qpdf's field helpers walk it (to the
// top, or to a parent met before), each a dictionary: a parent that is not one ends the walk,
// and whole, when given, is then false.
std::vector<QPDFObjectHandle> fieldChain(QPDFObjectHandle field, bool* whole = nullptr);

// The field's entry as readers inherit it: its own, else the nearest parent's in fieldChain; a
// null object when none has it.
QPDFObjectHandle inheritedFieldEntry(QPDFObjectHandle field, const std::string& key);
