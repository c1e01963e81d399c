#pragma once

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstddef>
#include <vector>

// Joins content streams into one content, as qpdf joins a page's streams: a line end goes
// between two streams where the first does not end with one. Passes the data on to next and
// leaves next unfinished, since the caller knows when the last stream is done.
class ContentJoint : public Pipeline {
public:
    explicit ContentJoint(Pipeline& next);

    // Called before each stream's data.
    void startStream();
    void write(const unsigned char* data, std::size_t length) override;
    void finish() override {}

private:
    unsigned char m_last = '\n';
};

// Decodes content streams into next one after the other, joined as ContentJoint joins them.
// The data passes in pieces of the decoders' size; the whole content is never in memory,
// however large it inflates. Finishes next at the end. Throws qpdf's exception when a stream
// cannot be decoded.
void pipeContentStreams(const std::vector<QPDFObjectHandle>& streams, Pipeline& next);
