#pragma once

#include "engine/pdf/content/balance_prefetch.h"
#include "engine/pdf/content/content_balance.h"
#include "engine/pdf/update/pdf_objects.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Isolates the existing content of pages from what is drawn after it, so that nothing the
// content leaves open (several q without their Q, a Q with nothing to restore, a transform, a
// clip, a text object, marked content such as a hidden optional-content layer, a string or an
// inline image that never ends) can move, clip, recolour or hide a stamp. Content streams are
// never rewritten. The content is scanned first (on worker threads ahead of the page, see
// BalancePrefetch), then one of two techniques:
//
// - The content stays where it is, and streams added before and after it close off what the
//   scan found open, when the scan read the whole content as certain (see ContentBalance) and
//   either the document is appended to (the content streams stay out of the update, which a
//   form would change and so write again) or the page has logical structure (/StructParents:
//   tagged PDF, whose structure tree refers to marked content in the page's own content).
// - Otherwise the content becomes a form XObject that the page draws. Readers draw a form
//   inside a graphics state saved before it and restored after it, and end there whatever the
//   form left open, except marked content, which MuPDF carries on past the form's end: the
//   form closes what the scan found open of it. A page's own content stream becomes the form
//   as it is (raw bytes, in an appended update too), only its dictionary gains the form's
//   entries; content in several streams, or followed by the closing operators, becomes one
//   form whose data the streams give, decoded one after the other, when the document is
//   written.
// A tagged page whose content is not certain is drawn as a form too: its structure tree then
// no longer finds the marked content on the page, but in place the stamp could be swallowed
// by a string that never ends or stopped with the page's content, and a stamp that is not
// seen fails the copy's one purpose, while the structure of such content is damaged already.
// Content is decoded only in bounded pieces, never whole in memory.
class PageIsolation {
public:
    explicit PageIsolation(PdfObjects& objects);

    // Isolates the page's content, appended saying whether the document is still to be
    // written as an appended update; returns the operators that must start the next stream
    // appended to the page (empty for a page with no content). Content that cannot be decoded
    // is drawn as a form; throws qpdf's exception only when the page's content cannot be
    // found, and the page is then unchanged.
    std::string isolate(QPDFPageObjectHelper& page, bool appended);

private:
    // The page's resources go to the form, the page gets resources of its own holding only
    // the form, and its content becomes empty. A stream shared by pages with the same
    // resources becomes one form that they share; a page with other resources, or whose
    // stream is some other form already, gets a copy; content in several streams is joined,
    // and so is content followed by the operators that end the marked content it left open.
    std::string drawAsForm(QPDFPageObjectHelper& page, const std::vector<QPDFObjectHandle>& streams, const ContentBalance& balance);
    std::string balanceInPlace(QPDFPageObjectHelper& page, const ContentBalance& balance);

    // A page's one content stream made a form: the form (the stream itself or a copy) and the
    // resources it got.
    struct Form {
        QPDFObjectHandle form;
        QPDFObjectHandle resources;
    };

    PdfObjects& m_objects;
    std::unique_ptr<BalancePrefetch> m_prefetch;  // made at the first page isolated
    std::map<QPDFObjGen, Form> m_forms;  // by content stream
    // The streams that open balanced content, by their operators: most pages need the same few
    // ("q"), so the pages share one stream of each instead of carrying one each in the copy.
    std::map<std::string, QPDFObjectHandle> m_openingStreams;
};
