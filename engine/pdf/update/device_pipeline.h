#pragma once

#include <qpdf/Pipeline.hh>

#include <QString>

#include <string>

class QFileDevice;

// The end of a qpdf pipeline that writes into a file device (a QSaveFile, so that a document is
// written whole to a temporary file and then renamed into place), opened unbuffered: this
// pipeline is the one output buffer, written out in large blocks, not in the many small
// pieces qpdf hands it nor in the device's own small chunks.
//
// It never throws: qpdf's writer finishes its pipelines in destructors, where an exception ends
// the program. The first failed write is kept, everything after it is dropped, and
// throwIfFailed() raises it as a system error of qpdf's once the writer is done.
class DevicePipeline : public Pipeline {
public:
    explicit DevicePipeline(QFileDevice& device);

    void write(const unsigned char* data, size_t length) override;
    // Writes out what is buffered.
    void finish() override;
    // Finishes, then throws qpdf's exception for the first write that failed, if one did.
    void throwIfFailed();

private:
    void writeOut(const char* data, size_t length);

    QFileDevice& m_device;
    std::string m_buffer;
    QString m_failure;  // why the first failed write failed; empty while none has
};

// The reason a write failed, as the system names it (errorNumber is the errno value): "no space
// left on device", say, where Qt gives only "Unknown error".
QString writeFailureReason(int errorNumber, const QString& deviceReason);
