#pragma once

#include <QByteArray>

// PDF files as a hostile or careless sender makes them, written byte by byte (a PDF library
// would repair or refuse what they hold). Each has a valid cross-reference table.

// pageCount pages whose /Contents refers to object 4294967295, the top of the range: no
// object can be added to such a file after it.
QByteArray pdfReferringToTopObjectNumber(int pageCount);

// One page under depth nested /Pages nodes, each giving its kid the /MediaBox to inherit.
QByteArray pdfWithDeepPageTree(int depth);

// One page with some text, and a trailer whose /ID is id as it stands ("[null <0102>]").
QByteArray pdfWithTrailerId(const QByteArray& id);
