#pragma once

#include <qpdf/QPDF.hh>

#include <QtGlobal>

#include <optional>

class ReferenceCount;
class SourceFile;

// Whether a copy is written as an update appended to its source's unchanged bytes, and where
// that update continues the source. Decided once, at the import, from the source alone: what
// updateBaseOf reads of the file, and whether qpdf warned while opening, importing or editing it
// (a warning switches the copy to the whole rewrite, PdfDocument::Impl::run). An appended copy
// keeps a signed revision intact; the update holds only the objects made or changed (inherited
// page attributes are read through the page tree, never pushed down to every page).

// Where an update continues the source file.
struct UpdateBase {
    SourceFile* source = nullptr; // the source file, held open since before it was read
    qint64 startxref = 0;    // the source's last cross-reference section, as the file gives it
    bool xrefStream = false; // that section is a cross-reference stream
    int firstNumber = 0;     // the first number of the run that the update's new objects take
    int endNumber = 0;       // the number past that run, which the source may refer to: it
                             // neither uses nor refers to one from firstNumber up to it
};

// The base for an update to the source that pdf read, or nothing when the source must be
// written whole: it is encrypted, its startxref is not in its last 1024 bytes (where readers
// look) or leads to no cross-reference section (read as qpdf reads it), more than whitespace and
// NULs follows its %%EOF, an object of its cross-reference sections does not start at its offset
// (damage that only the whole rewrite repairs), or it refers to every number over a long way
// above those it defines (new objects take a run of numbers that the source refers to none of,
// and the run must begin near the source's numbers, where the update's /Size stays small). A
// reference above the run may lead nowhere: the update's /Size ends below it, and readers take
// such a reference for null, as in the source. A hybrid file (a
// table whose trailer names a cross-reference stream, /XRefStm) takes an update of a table: its
// /Prev leads readers to the source's table, and from there to the stream it names.
// references is the source's count, begun when it was opened.
std::optional<UpdateBase> updateBaseOf(SourceFile& source, QPDF& pdf, ReferenceCount& references);
