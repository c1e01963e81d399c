#pragma once

#include "engine/pdf/annotations/annotation_rule.h"
#include "engine/pdf/annotations/field_appearance.h"
#include "engine/pdf/annotations/raw_annotation_subtypes.h"
#include "engine/pdf/update/pdf_objects.h"

#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// FlattenAnnots' merging of annotations into their pages, through the document's own objects
// (PdfObjects), so that a copy that can be appended to its source stays an appended update.
// Not qpdf's flattenAnnotations: it also flattens links and signature widgets and drops the
// whole form. The appearance streams already in the source are referenced, not copied: each page gets
// resources of its own that name them as form XObjects, and one new content stream that draws
// each where its annotation lies (by the matrix that maps the appearance's /BBox, through its
// /Matrix, onto the annotation's /Rect, as QPDFAnnotationObjectHelper computes it), with the
// annotation's own opacity and blend mode. The page's
// /Annots becomes an array of its own without the merged ones; the form loses their fields
// (see merged_field_removal.h). Which annotations are merged: annotation_rule.h.
//
// In order: decide() reads; when pageCount() is 0 nothing is to be merged and nothing is
// changed. Otherwise generateAppearances(), then for each page, once its content is isolated
// from what follows it, merge(); finally finish().
class AnnotationFlattening {
public:
    // source, when there is one, is the file the document was read from: the subtype of an
    // annotation is read from its bytes where that is certain (see RawAnnotationSubtypes).
    AnnotationFlattening(PdfObjects& objects, SourceFile* source);

    // Reads each annotation of every page once, as far as its fate needs.
    void decide();
    // The pages on which some annotation is merged (or leaves with a merged parent).
    std::size_t pageCount() const;
    QPDFObjectHandle page(std::size_t index) const;

    // Draws, with qpdf's generator, the appearances of the fields that need one.
    void generateAppearances();
    // Draws the page's merged annotations after its content, the next stream of the page
    // starting with closing (the operators that close its content off), and takes them and
    // their pop-ups from its /Annots.
    void merge(std::size_t index, const std::string& closing);
    // Takes the merged widgets' fields from the form.
    void finish();

private:
    struct Entry {
        QPDFObjectHandle annotation;
        AnnotationFate fate;
    };
    struct PlannedPage {
        QPDFObjectHandle page;
        int rotation = 0;  // its /Rotate, as a quarter turn (NoRotate annotations stay upright)
        std::vector<Entry> entries;
    };
    // An appearance drawn by the generator, and the form XObject made of it.
    struct Generated {
        GeneratedAppearance drawn;
        QPDFObjectHandle form;
    };

    bool leaves(const Entry& entry) const;
    // The source's appearance stream made ready to be drawn as a form XObject.
    void prepareAppearance(QPDFObjectHandle appearance, bool widget);

    AnnotationFate fateOfEntry(QPDFObjectHandle annotation);

    PdfObjects& m_objects;
    std::optional<RawAnnotationSubtypes> m_rawSubtypes;
    FormSettings m_form;
    QPDFObjectHandle m_defaultResources;  // the form's /DR
    std::vector<PlannedPage> m_pages;
    std::set<QPDFObjGen> m_merging;       // the annotations that decide() found to merge
    std::set<QPDFObjGen> m_mergedWidgets; // the widgets merged so far
    std::map<QPDFObjGen, Generated> m_generated;  // by widget
};
