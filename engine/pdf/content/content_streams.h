#pragma once

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstddef>
#include <vector>

// A page's content streams, listed as qpdf's getPageContents lists them: /Contents itself when
// it is a stream, the streams among its items when it is an array, none otherwise. Whatever
// stands where a stream belongs and is not one (an item of the array, or /Contents itself
// unless it is null) is damage, of which qpdf is told as getPageContents tells it (the same
// warning, kept with the document), unless quietly. qpdf's helper describes every stream it
// lists in a string, which costs more than reading the content (a tenth of a job); this does
// not. Listed once per page isolated, and handed to its scan and its isolation.
struct PageContentStreams {
    std::vector<QPDFObjectHandle> streams;
    bool damaged = false;  // something where a stream belongs was not one
};
PageContentStreams pageContentStreams(QPDFObjectHandle page, bool quietly = false);

// Joins content streams into one content, as qpdf joins a page's streams: a line end goes
// between two streams where the first does not end with one. Passes the data on to next and
// leaves next unfinished, since the caller knows when the last stream is done.
class ContentJoint : public Pipeline {
public:
    explicit ContentJoint(Pipeline& next);

    // Called before each stream's data.
    virtual void startStream();
    void write(const unsigned char* data, std::size_t length) override;
    void finish() override {}

private:
    unsigned char m_last = '\n';
};

// Decodes content streams into joint one after the other, each begun with startStream. The
// data passes in pieces of the decoders' size; the whole content is never in memory, however
// large it inflates. A stream whose filters qpdf does not decode gives nothing (Poppler draws
// nothing of it either), a damaged one what decodes before the damage; qpdf keeps its warnings
// about the damage with the document unless quietly. True when every stream was decoded
// whole. Leaves joint's next unfinished.
bool pipeContentStreams(const std::vector<QPDFObjectHandle>& streams, ContentJoint& joint, bool quietly = false);
