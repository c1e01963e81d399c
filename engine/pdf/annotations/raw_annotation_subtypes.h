#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFXRefEntry.hh>

#include <map>
#include <optional>
#include <string>

class SourceFile;

// The /Subtype of annotations read straight from the source's bytes, without qpdf parsing
// them: deciding what becomes of an annotation starts with its subtype, and most annotations of
// real documents (the links of a contents page or an index, thousands in a manual) are decided
// by it alone. qpdf parses an object at a cost of about a hundred thousand instructions; these
// few hundred bytes read plainly cost a fraction of that.
//
// A subtype is given only when it is certain: the object lies in the file by itself (not in an
// object stream) where the cross-reference section says, begins "N G obj <<", and its dictionary,
// read as qpdf's tokenizer reads it and walked key by value, names exactly one /Subtype key at
// its own level, whose value is a plain name. Anything the walk cannot read as surely as qpdf
// (a stream, a name with # escapes, a key that is no name, two integers that are no reference,
// an unknown word, a dictionary longer than the bytes read) gives nothing, and the caller asks
// qpdf.
class RawAnnotationSubtypes {
public:
    RawAnnotationSubtypes(SourceFile& source, QPDF& pdf);

    std::optional<std::string> subtypeOf(QPDFObjGen id);

private:
    SourceFile& m_source;
    std::map<QPDFObjGen, QPDFXRefEntry> m_table;
};
