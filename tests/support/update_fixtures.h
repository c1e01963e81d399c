#pragma once

#include <QByteArray>
#include <QString>

// Sources that differ in how their file is laid out, which decides whether a copy is an update
// appended to the source or the document written whole. Each is the two-page Plain fixture
// (see pdf_fixtures.h) with its file rewritten.
enum class SourceLayout {
    ClassicTable,     // a cross-reference table, as qpdf writes it
    XrefStream,       // a cross-reference stream, the page dictionaries in object streams
    Linearized,       // linearized: its startxref leads to the first page's section
    HeaderAfterStart, // bytes before "%PDF-" (the offsets count from the header)
    StampedBefore,    // a copy that was stamped once already (an update appended to a source)
    GarbageAfterEof,  // more than whitespace after %%EOF
    HybridReference,  // a table whose trailer also names a cross-reference stream (/XRefStm) that
                      // alone lists the objects in object streams (the page dictionaries)
    SignedHybridReference, // the same, made of a file signed by pdfsig (a valid signature)
    EarlyStartxref,   // cross-reference streams, the last startxref pointing at the white space
                      // just before its section
    DecoyHeader,      // a first line "%PDF-x" (no version: readers pass over it) before the header
    DamagedObject,    // a table whose entry for the outlines leads to "N 0 obk", an object nothing
                      // reads while stamping
};

// Writes the layout into folder under a name of its own and returns its path.
QString writeSourceLayout(SourceLayout layout, const QString& folder);
QString sourceLayoutName(SourceLayout layout);

// A one-page PDF made byte by byte: prefix, the header "%PDF-1.7", a catalog (1 0), its page
// tree (2 0) and a page (3 0) whose object begins with pageStart in place of "3 0 obj\n", the
// cross-reference table pointing where pageStart begins; offsets count from the header.
QByteArray handMadePdf(const QByteArray& prefix, const QByteArray& pageStart = "3 0 obj\n");

// One A4 page whose only annotation is a link (no appearance to merge).
QString writeLinkOnlyFixture(const QString& folder);

void appendToFile(const QString& path, const QByteArray& bytes);
// True when the file at path begins with every byte of the file at prefixPath.
bool startsWithFile(const QString& path, const QString& prefixPath);
