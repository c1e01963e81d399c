#pragma once

#include <qpdf/QPDFObjGen.hh>

#include <QString>

#include <set>
#include <vector>

// What a stamped page of a copy refers to: the stamp parts drawn once and shared (the page's
// /StampPart form resources) and the stream of its own stamp (the last of its content
// streams), each by its object number, so that tests can tell what pages share.
struct PageStampParts {
    std::set<QPDFObjGen> sharedParts;
    QPDFObjGen ownStream;
};

// The stamp parts of every page of the PDF at path, in page order.
std::vector<PageStampParts> pageStampParts(const QString& path);
