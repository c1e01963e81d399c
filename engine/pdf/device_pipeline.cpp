/*
 * Passes each piece qpdf writes straight to the device; a short write throws a qpdf system error
 * with the device's error text and, for a file device, its file name.
 */
#include "engine/pdf/device_pipeline.h"

#include <qpdf/QPDFExc.hh>

#include <QFileDevice>

DevicePipeline::DevicePipeline(QIODevice& device)
    : Pipeline("output file", nullptr)
    , m_device(device)
{
}

void DevicePipeline::write(const unsigned char* data, size_t length)
{
    const auto size = qint64(length);
    if (m_device.write(reinterpret_cast<const char*>(data), size) != size) {
        const auto* file = qobject_cast<QFileDevice*>(&m_device);
        throw QPDFExc(qpdf_e_system, file ? file->fileName().toStdString() : std::string(), "", 0,
            "cannot write: " + m_device.errorString().toStdString());
    }
}

// write keeps nothing back, so finishing has nothing to write.
void DevicePipeline::finish()
{
}
