#pragma once

#include <qpdf/Pipeline.hh>

class PdfObjects;

// An update appended to an unchanged source: the source's bytes, then the objects the document
// made or changed, a cross-reference section of the same kind as the source's last one (a
// table, or a stream whose update puts its dictionaries in an object stream) and a trailer whose
// /Prev leads to the source's. Readers take the last revision; the source's own revision, a
// signed one included, stays byte for byte. Written here because qpdf's writer only writes a
// whole file, every object anew.

// Writes the source's bytes, then the update of the objects that objects made or changed, at
// objects' base (PdfObjects::updateBase, which must be set). The
// update's trailer carries the source trailer's own entries over. Throws qpdf's exception when
// the source cannot be read or the output not written; whether the source is still the file
// that was read is the caller's to check once the copy is written (SourceFile::isUnchanged).
void writeAppendedUpdate(PdfObjects& objects, Pipeline& out);
