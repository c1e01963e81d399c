/*
 * Decodes a page's content streams in turn through a ContentJoint, which remembers the last byte
 * passed on so it can add a line end between streams; next is finished once, after the last
 * stream.
 */
#include "engine/pdf/content_streams.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDFExc.hh>

ContentJoint::ContentJoint(Pipeline& next)
    : Pipeline("content stream joint", &next)
{
}

void ContentJoint::startStream()
{
    // m_last starts as a line end, so the first stream gets nothing before it; streams "q" and "Q"
    // come out as "q\nQ".
    if (m_last != '\n')
        write(reinterpret_cast<const unsigned char*>("\n"), 1);
}

void ContentJoint::write(const unsigned char* data, std::size_t length)
{
    // An empty piece leaves m_last as it was, so an empty stream does not change what the next
    // stream is joined to.
    if (length == 0)
        return;
    m_last = data[length - 1];
    getNext()->write(data, length);
}

void pipeContentStreams(const std::vector<QPDFObjectHandle>& streams, Pipeline& next)
{
    ContentJoint joint(next);
    for (QPDFObjectHandle stream : streams) {
        joint.startStream();
        if (!stream.pipeStreamData(&joint, 0, qpdf_dl_specialized))
            throw QPDFExc(qpdf_e_damaged_pdf, "content stream", "content stream object " + stream.getObjGen().unparse(' '),
                0, "errors while decoding content stream");
    }
    next.finish();
}
