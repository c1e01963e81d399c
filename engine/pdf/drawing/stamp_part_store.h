#pragma once

#include "engine/pdf/drawing/content_stream_writer.h"
#include "engine/pdf/drawing/page_geometry.h"
#include "engine/pdf/update/pdf_objects.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <QByteArray>

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>

// What one document keeps so that a stamp's parts that are the same on many pages are written
// once (behind PdfDocument::beginSharedPart and endSharedPart):
//
// - The shared parts: each is a form XObject made from the drawing of its first page and
//   drawn by every later page with the same key. Its content is written as the page's own
//   stamp would be, in the page's user space measured in points (the drawing coordinates
//   taken through the page's box and orientation), and the page draws it inside its stamp
//   stream, after the scale to the page's user unit; so the form has the identity /Matrix. A
//   part is therefore shared only by pages whose drawing coordinates map to user space the
//   same way: the key is the stamp's own key followed by the page's mapping.
// - The pages' own stamp streams: a page whose stream holds the very bytes of an earlier
//   page's stream refers to that stream instead of a copy of it.
class StampPartStore {
public:
    // The part being drawn or placed on the open page, from beginSharedPart to endSharedPart.
    struct OpenPart {
        std::string key;
        bool drawing = false;                  // false: the form exists, nothing is drawn
        ContentStreamWriter content;           // what the part draws, in user space
        std::map<int, std::string> fontNames;  // by font handle: the form's font resources
    };

    // The key of a part: the stamp's key for it and the mapping of the page's drawing
    // coordinates to user space (origin, axes, angle and visible size).
    static std::string keyFor(const QByteArray& stampKey, const PageGeometry& geometry);

    // Whether a part was drawn under key before.
    bool has(const std::string& key) const;
    // The form of the part drawn under key: a null handle when the part drew nothing.
    QPDFObjectHandle form(const std::string& key) const;
    // Makes the form of a part just drawn on a page of the given geometry and keeps it under
    // the part's key. The form's resources are fonts (a /Font dictionary of the names its
    // content uses); its /BBox is the page's visible box, outside which the page shows nothing
    // of the form either. A part that drew nothing is kept as such and gets no form.
    QPDFObjectHandle addForm(PdfObjects& objects, const OpenPart& part, QPDFObjectHandle fonts, const PageGeometry& geometry);

    // A stream of the document holding bytes: the stream made for the same bytes before, or a
    // new one.
    QPDFObjectHandle pageStream(PdfObjects& objects, const std::string& bytes);

private:
    std::unordered_map<std::string, QPDFObjectHandle> m_forms;
    std::unordered_multimap<std::size_t, QPDFObjectHandle> m_pageStreams;  // by hash of the bytes
};
