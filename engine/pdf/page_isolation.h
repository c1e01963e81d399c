#pragma once

#include "engine/pdf/balance_prefetch.h"
#include "engine/pdf/content_balance.h"
#include "engine/pdf/pdf_objects.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <map>
#include <memory>
#include <string>

// Isolates the existing content of pages from what is drawn after it, so that nothing the
// content leaves open (several q without their Q, a Q with nothing to restore, a transform, a
// clip, a text object, marked content such as a hidden optional-content layer) can move, clip,
// recolour or hide a stamp. Content streams are never rewritten. Two techniques:
//
// - A page of a document that is written whole, unless it has logical structure, has its
//   content made a form XObject that the page draws.
//   Readers draw a form inside a graphics state saved before it and restored after it, and end
//   there whatever the form left open. A page's own content stream becomes the form as it is,
//   only its dictionary gains the form's entries; content in several streams becomes one form
//   whose data the streams give, decoded one after the other, when the document is written.
// - A page of a document that is appended to, and a page with logical structure
//   (/StructParents: tagged PDF, whose structure tree refers to marked content in the page's
//   own content), keeps its content where it is. A scan of the content measures what it leaves
//   open, and streams added before and after it balance it. In an appended update this keeps
//   the content streams out of the update, which a form would change and so rewrite whole; the
//   pages that follow are scanned ahead on worker threads (see BalancePrefetch).
// Content is decoded only in bounded pieces, never whole in memory.
class PageIsolation {
public:
    explicit PageIsolation(PdfObjects& objects);

    // Isolates the page's content, in place when appended says that the document is still to
    // be written as an appended update; returns the operators that must start the next stream
    // appended to the page (empty for a page with no content). Throws qpdf's exception when
    // content that must be read cannot be decoded; the page is then unchanged.
    std::string isolate(QPDFPageObjectHelper& page, bool appended);

private:
    // The page's resources go to the form, the page gets resources of its own holding only
    // the form, and its content becomes empty. A stream shared by pages with the same
    // resources becomes one form that they share; a page with other resources, or whose
    // stream is some other form already, gets a copy; content in several streams is joined.
    std::string drawAsForm(QPDFPageObjectHelper& page);
    std::string balanceInPlace(QPDFPageObjectHelper& page, const ContentBalance& balance);

    PdfObjects& m_objects;
    std::unique_ptr<BalancePrefetch> m_prefetch;  // made at the first page balanced in an appended update
    std::map<QPDFObjGen, QPDFObjectHandle> m_formResources;  // by stream made a form: the resources it got
    // The streams that open balanced content, by their operators: most pages need the same few
    // ("q"), so the pages share one stream of each instead of carrying one each in the copy.
    std::map<std::string, QPDFObjectHandle> m_openingStreams;
};
