#include "engine/pdf/source/source_file.h"

#include <qpdf/QUtil.hh>

#include <algorithm>

namespace {

// Readers look for the header in a file's first kilobyte and for startxref in its last.
constexpr qint64 searchedEnd = 1024;

// Where qpdf finds the header: the first "%PDF-" that starts in the first kilobyte and is
// followed, on its line, by a version (digits, a dot, a digit); one without a version is passed
// over. The line qpdf reads from there is at most a kilobyte long.
qint64 headerOffsetIn(const QByteArray& start)
{
    for (qsizetype at = start.indexOf("%PDF-"); at >= 0 && at < searchedEnd; at = start.indexOf("%PDF-", at + 1)) {
        const QByteArray line = start.mid(at, searchedEnd);
        qsizetype end = 5;
        while (end < line.size() && QUtil::is_digit(line[end]))
            ++end;
        if (end > 5 && end + 1 < line.size() && line[end] == '.' && QUtil::is_digit(line[end + 1]))
            return at;
    }
    return -1;
}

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
    m_headerOffset = headerOffsetIn(bytes(0, 2 * searchedEnd));
    m_fingerprint = fingerprint();
    return true;
}

qint64 SourceFile::read(qint64 offset, char* buffer, qint64 length)
{
    const std::lock_guard<std::mutex> lock(m_reading);
    return m_file.seek(offset) ? m_file.read(buffer, length) : -1;
}

QByteArray SourceFile::bytes(qint64 offset, qint64 length)
{
    return bytesThrough(*this, offset, length);
}

qint64 SourceFile::currentSize()
{
    const std::lock_guard<std::mutex> lock(m_reading);
    return m_file.size();
}

QByteArray SourceFile::fingerprint()
{
    const qint64 size = currentSize();
    return QByteArray::number(size) + ':' + bytes(0, searchedEnd) + bytes(std::max<qint64>(0, size - searchedEnd), searchedEnd);
}

bool SourceFile::isUnchanged()
{
    return m_file.isOpen() && currentSize() == m_size && fingerprint() == m_fingerprint;
}

QPDFExc sourceChangedError(const SourceFile& source)
{
    return QPDFExc(qpdf_e_system, source.path().toStdString(), "", 0,
        "the file changed while it was being copied; the copy is not written");
}
