/*
 * Opens the source for reading and records its size, where "%PDF-" first lies in its first
 * kilobyte, and a fingerprint; isUnchanged compares the file with these.
 */
#include "engine/pdf/source_file.h"

#include <algorithm>

namespace {

// Readers look for the header in a file's first kilobyte and for startxref in its last.
constexpr qint64 searchedEnd = 1024;

} // namespace

SourceFile::SourceFile(const QString& path)
    : m_file(path)
{
}

bool SourceFile::open()
{
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    m_size = m_file.size();
    m_headerOffset = bytes(0, searchedEnd).indexOf("%PDF-");
    m_fingerprint = fingerprint();
    return true;
}

QByteArray SourceFile::bytes(qint64 offset, qint64 length)
{
    // Seek and read under one lock, so no other thread moves the handle between them.
    const std::lock_guard<std::mutex> lock(m_reading);
    if (!m_file.seek(offset))
        return {};
    return m_file.read(length);
}

QByteArray SourceFile::fingerprint()
{
    const qint64 size = m_file.size();
    // For a file under a kilobyte, the start clamps to 0, so both pieces hold the whole file.
    return QByteArray::number(size) + ':' + bytes(0, searchedEnd) + bytes(std::max<qint64>(0, size - searchedEnd), searchedEnd);
}

bool SourceFile::isUnchanged()
{
    return m_file.isOpen() && m_file.size() == m_size && fingerprint() == m_fingerprint;
}

QPDFExc sourceChangedError(const SourceFile& source)
{
    return QPDFExc(qpdf_e_system, source.path().toStdString(), "", 0,
        "the file changed while it was being copied; the copy is not written");
}
