#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <map>
#include <string>

// Isolates the existing content of pages by making it a form XObject that the page draws.
// Readers draw a form inside a graphics state that they save before and restore after it, and
// end there whatever the form left open: several q without their Q, a Q with nothing to
// restore, a text object, marked content (an optional-content layer that is hidden, say). So
// nothing that the page's content does can move, clip, recolour or hide what is drawn after it.
// Nothing is decoded when the page has a content stream of its own: that stream becomes the
// form as it is, and is written unchanged.
class PageContentForms {
public:
    explicit PageContentForms(QPDF& pdf);

    // Makes the page's content a form: the page's resources go to the form, the page gets
    // resources of its own holding only the form, and its content becomes empty. Returns the
    // operators that draw the form, for the start of the next stream appended to the page
    // (empty for a page with no content).
    //   A single content stream becomes the form itself: its data stays as it is and only its
    // dictionary gains the form's entries, which pages that still draw it as their content
    // ignore. Pages that share it and their resources share the form too; a page with other
    // resources, or whose stream is some other form already, gets a copy. Content in several
    // streams is joined into a new one. Throws qpdf's exception when content to copy cannot
    // be decoded; the page is then unchanged.
    std::string isolate(QPDFPageObjectHelper& page);

private:
    // Gives the page resources holding only the form, and empty content.
    static std::string drawForm(QPDFObjectHandle& page, QPDFObjectHandle& form);

    QPDF& m_pdf;
    std::map<QPDFObjGen, QPDFObjectHandle> m_formResources;  // by stream made a form: the resources it got
};
