#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <vector>

// What qpdf's annotation flattening (QPDFPageDocumentHelper::flattenAnnotations) needs around
// it. The qpdf of Debian 12 (11.3) removes every annotation it cannot draw, links included
// (qpdf issue #1039); the annotations that have no appearance to merge are therefore set
// aside before and put back after, so that links keep working.

// True when the page has an annotation whose normal appearance flattening would merge into
// its content.
bool hasAppearanceToMerge(QPDFPageObjectHelper& page);

// The annotations of one page that flattening would drop without drawing them: those without
// a normal appearance stream, except form widgets (their form goes) and pop-ups (their parent
// note is merged).
struct UndrawnAnnotations {
    QPDFObjectHandle page;
    std::vector<QPDFObjectHandle> annotations;
};
std::vector<UndrawnAnnotations> undrawnAnnotations(QPDF& pdf);

// Puts the annotations back on their pages, where they are missing.
void restoreAnnotations(const std::vector<UndrawnAnnotations>& kept);
