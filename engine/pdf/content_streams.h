#pragma once

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <vector>

// Decodes content streams into next one after the other, as one content: a line end goes
// between two streams where the first does not end with one, as qpdf joins a page's streams.
// The data passes in pieces of the decoders' size; the whole content is never in memory,
// however large it inflates. Finishes next at the end. Throws qpdf's exception when a stream
// cannot be decoded.
void pipeContentStreams(const std::vector<QPDFObjectHandle>& streams, Pipeline& next);
