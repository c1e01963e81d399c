#pragma once

#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFXRefEntry.hh>

#include <QtGlobal>

#include <map>
#include <optional>

class SourceFile;

// What qpdf reads where a cross-reference entry points: the numbers of "N G obj", read by
// qpdf's own tokenizer as qpdf reads them there (white space and comments skipped before each
// token, signs and leading zeros in the numbers). Nothing when the bytes at offset (counted
// from the header) begin otherwise. Only the first few bytes are read.
std::optional<QPDFObjGen> objectStartAt(SourceFile& source, qint64 offset);

// Whether every object of the cross-reference table (as qpdf read the sections: the latest
// entry for each number) starts at its offset as itself; for an object in an object stream,
// the stream's own entry. An object that does not is damage qpdf has not met yet: it would
// repair it while writing the document whole, but an update appended to the source leaves it.
bool everyObjectStartsAtItsOffset(SourceFile& source, const std::map<QPDFObjGen, QPDFXRefEntry>& table);
