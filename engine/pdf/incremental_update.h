#pragma once

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>

#include <QtGlobal>

#include <optional>

class PdfObjects;
class ReferenceCount;
class SourceFile;

// An update appended to an unchanged source: the source's bytes, then the objects the document
// made or changed, a cross-reference section of the same kind as the source's last one (a
// table, or a stream whose update puts its dictionaries in an object stream) and a trailer whose
// /Prev leads to the source's. Readers take the last revision; the source's own revision, a
// signed one included, stays byte for byte.

// Where an update continues the source file.
struct UpdateBase {
    SourceFile* source = nullptr; // the source file, held open since before it was read
    qint64 startxref = 0;    // the source's last cross-reference section, as the file gives it
    bool xrefStream = false; // that section is a cross-reference stream
    int firstNumber = 0;     // the first object number that nothing in the source uses or refers to
};

// The base for an update to the source that pdf read, or nothing when the source must be
// written whole: it is encrypted, its startxref is not in its last 1024 bytes (where readers
// look) or leads to no cross-reference section (read as qpdf reads it), more than whitespace and
// NULs follows its %%EOF, an object of its cross-reference sections does not start at its offset
// (damage that only the whole rewrite repairs), or it refers to object numbers far beyond those
// it defines (new objects are numbered above every number the source refers to, and the
// numbering must stay where the update's cross-reference section can list it). A hybrid file (a
// table whose trailer names a cross-reference stream, /XRefStm) takes an update of a table: its
// /Prev leads readers to the source's table, and from there to the stream it names.
// references is the source's count, begun when it was opened.
std::optional<UpdateBase> updateBaseOf(SourceFile& source, QPDF& pdf, ReferenceCount& references);

// Writes the source's bytes, then the update of the objects that objects made or changed. The
// update's trailer carries the source trailer's own entries over. Throws qpdf's exception when
// the source cannot be read or the output not written; whether the source is still the file
// that was read is the caller's to check once the copy is written (SourceFile::isUnchanged).
void writeAppendedUpdate(const UpdateBase& base, PdfObjects& objects, Pipeline& out);
