#pragma once

#include <qpdf/Pipeline.hh>

#include <QString>

#include <string>

class QFileDevice;

// The end of a qpdf pipeline that writes into a file device (a QSaveFile, so that a document is
// written whole to a temporary file and then renamed into place), opened unbuffered: this
// pipeline is the one output buffer, written out in large blocks, not in the many small
// pieces qpdf hands it nor in the device's own small chunks. A failed write throws a system
// error of qpdf's, which stops QPDFWriter.
class DevicePipeline : public Pipeline {
public:
    explicit DevicePipeline(QFileDevice& device);

    void write(const unsigned char* data, size_t length) override;
    // Writes out what is buffered.
    void finish() override;

private:
    void writeOut(const char* data, size_t length);

    QFileDevice& m_device;
    std::string m_buffer;
};

// The reason a write failed, as the system names it (errorNumber is the errno value): "no space
// left on device", say, where Qt gives only "Unknown error".
QString writeFailureReason(int errorNumber, const QString& deviceReason);
