/*
 * Collects the bytes qpdf hands over in one 1 MB buffer and writes them to the device when the
 * next piece would overflow it, at finish, or directly for a piece of a buffer's size or more; the
 * first failed write's reason is kept, later writes are dropped, and throwIfFailed flushes and
 * raises it.
 */
#include "engine/pdf/update/device_pipeline.h"

#include <qpdf/QPDFExc.hh>

#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace {

constexpr size_t bufferSize = size_t(1) << 20;

} // namespace

DevicePipeline::DevicePipeline(QFileDevice& device)
    : Pipeline("output file", nullptr)
    , m_device(device)
{
    m_buffer.reserve(bufferSize);
}

void DevicePipeline::write(const unsigned char* data, size_t length)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    // Flushing first keeps the bytes in order: a large piece written directly must follow what is
    // already buffered.
    if (m_buffer.size() + length > bufferSize)
        finish();
    if (length >= bufferSize)
        writeOut(bytes, length);
    else
        m_buffer.append(bytes, length);
}

void DevicePipeline::finish()
{
    if (m_buffer.empty())
        return;
    writeOut(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
}

void DevicePipeline::writeOut(const char* data, size_t length)
{
    if (!m_failure.isEmpty())
        return;
    // Cleared so that errno afterwards reflects only this write; zero falls back to the device's
    // own reason.
    errno = 0;
    const auto size = qint64(length);
    if (m_device.write(data, size) != size) {
        const int errorNumber = errno;
        m_failure = writeFailureReason(errorNumber, m_device.errorString());
    }
}

void DevicePipeline::throwIfFailed()
{
    finish();
    if (!m_failure.isEmpty())
        throw QPDFExc(qpdf_e_system, m_device.fileName().toStdString(), "", 0, "cannot write: " + m_failure.toStdString());
}

QString writeFailureReason(int errorNumber, const QString& deviceReason)
{
    if (errorNumber == 0)
        return deviceReason;
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}
