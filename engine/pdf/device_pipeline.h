#pragma once

#include <qpdf/Pipeline.hh>

class QIODevice;

// The end of a qpdf pipeline that writes into a Qt device (a QSaveFile, so that a document is
// written whole to a temporary file and then renamed into place). A failed write throws a system
// error of qpdf's, which stops QPDFWriter.
class DevicePipeline : public Pipeline {
public:
    explicit DevicePipeline(QIODevice& device);

    void write(const unsigned char* data, size_t length) override;
    void finish() override;

private:
    QIODevice& m_device;
};
