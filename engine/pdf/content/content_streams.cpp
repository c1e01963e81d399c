#include "engine/pdf/content/content_streams.h"

#include <qpdf/Constants.h>

#include <exception>

ContentJoint::ContentJoint(Pipeline& next)
    : Pipeline("content stream joint", &next)
{
}

void ContentJoint::startStream()
{
    if (m_last != '\n')
        write(reinterpret_cast<const unsigned char*>("\n"), 1);
}

void ContentJoint::write(const unsigned char* data, std::size_t length)
{
    if (length == 0)
        return;
    m_last = data[length - 1];
    getNext()->write(data, length);
}

bool pipeContentStreams(const std::vector<QPDFObjectHandle>& streams, ContentJoint& joint, bool quietly)
{
    bool whole = true;
    for (QPDFObjectHandle stream : streams) {
        joint.startStream();
        // Without a pipeline, qpdf only says whether it decodes the stream's filters.
        if (!stream.pipeStreamData(nullptr, 0, qpdf_dl_specialized, quietly)) {
            whole = false;
            continue;
        }
        // qpdf reports damage in a stream read from the file as a warning, and throws it for
        // one whose data was given in memory.
        try {
            whole = stream.pipeStreamData(&joint, 0, qpdf_dl_specialized, quietly) && whole;
        } catch (const std::exception&) {
            whole = false;
        }
    }
    return whole;
}
