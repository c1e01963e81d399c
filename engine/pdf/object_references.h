#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFXRefEntry.hh>

#include <map>

class QIODevice;

// The highest object number that the source refers to anywhere ("12 0 R"), whether or not the
// file defines that object: the source's bytes are read in pieces for references, and so is
// the decoded data of its object streams. A new object must never take a number that the
// source refers to: a reference that led nowhere (read as null) would lead to it instead, and a
// page would draw a stamp's form as its image, or its text in the stamp's font.
//
// The read is of bytes, not of objects: qpdf parses none of them for it, so it costs a fraction
// of a copy. What looks like a reference inside a string or a stream's data counts too; that
// only makes the number higher. 0 when the file refers to no object. table is the file's
// cross-reference table (QPDF::getXRefTable), which says which objects lie in object streams.
// Throws qpdf's exception when an object stream cannot be decoded.
long long highestReferencedNumber(QIODevice& file, QPDF& pdf, const std::map<QPDFObjGen, QPDFXRefEntry>& table);
