#pragma once

#include "engine/pdf/update/pdf_objects.h"

#include <qpdf/QPDFObjGen.hh>

#include <set>

// The form after FlattenAnnots merged some of its widgets into their pages: each merged
// widget leaves the field tree (/Fields, a field's /Kids) and the calculation order (/CO), and
// so does a field whose kids all left with it, up the tree. The rest of the form stays as it
// was: the fields left live, signature fields, /NeedAppearances, /DR. When no field is left,
// the form goes from the catalog; a form that says it holds signatures (/SigFlags) keeps that
// entry, with no fields. Every change goes through objects. Not qpdf's removeFormFields, which
// edits only the top-level /Fields and leaves merged kids in their parents' /Kids.
void removeMergedFields(PdfObjects& objects, const std::set<QPDFObjGen>& mergedWidgets);
