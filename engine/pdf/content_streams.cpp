#include "engine/pdf/content_streams.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDFExc.hh>

namespace {

// Passes one stream's data on and remembers its last byte; leaves next unfinished, since
// more streams follow.
class StreamJoint : public Pipeline {
public:
    explicit StreamJoint(Pipeline& next)
        : Pipeline("content stream joint", &next)
    {
    }

    void write(const unsigned char* data, size_t length) override
    {
        if (length == 0)
            return;
        m_last = data[length - 1];
        getNext()->write(data, length);
    }

    void finish() override {}

    bool endsWithLineEnd() const { return m_last == '\n'; }

private:
    unsigned char m_last = '\n';
};

} // namespace

void pipeContentStreams(const std::vector<QPDFObjectHandle>& streams, Pipeline& next)
{
    StreamJoint joint(next);
    for (QPDFObjectHandle stream : streams) {
        if (!joint.endsWithLineEnd())
            joint.write(reinterpret_cast<const unsigned char*>("\n"), 1);
        if (!stream.pipeStreamData(&joint, 0, qpdf_dl_specialized))
            throw QPDFExc(qpdf_e_damaged_pdf, "content stream", "content stream object " + stream.getObjGen().unparse(' '),
                0, "errors while decoding content stream");
    }
    next.finish();
}
