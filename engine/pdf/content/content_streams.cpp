#include "engine/pdf/content/content_streams.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include <exception>
#include <string>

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

PageContentStreams pageContentStreams(QPDFObjectHandle page, bool quietly)
{
    PageContentStreams listed;
    // qpdf's own warning, given through the object's document, or thrown for an object of none.
    const auto damage = [&](const QPDFObjectHandle& at, const std::string& where, const std::string& message) {
        listed.damaged = true;
        if (quietly)
            return;
        const QPDFExc warning(qpdf_e_damaged_pdf, "", "page object " + page.getObjGen().unparse(' ') + where, 0, message);
        if (QPDF* owner = at.getOwningQPDF())
            owner->warn(warning);
        else
            throw warning;
    };
    QPDFObjectHandle contents = page.getKey("/Contents");
    if (contents.isArray()) {
        const int count = contents.getArrayNItems();
        for (int i = 0; i < count; ++i) {
            QPDFObjectHandle item = contents.getArrayItem(i);
            if (item.isStream())
                listed.streams.push_back(item);
            else
                damage(item, ": item index " + std::to_string(i) + " (from 0)", "ignoring non-stream in an array of streams");
        }
    } else if (contents.isStream()) {
        listed.streams.push_back(contents);
    } else if (!contents.isNull()) {
        damage(contents, "", " object is supposed to be a stream or an array of streams but is neither");
    }
    return listed;
}
