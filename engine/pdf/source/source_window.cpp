/*
 * Keeps one piece of the source in memory and answers reads from it while they fall inside; a read
 * outside reads a new piece of at least 64 KiB, starting at the read's offset.
 */
#include "engine/pdf/source/source_window.h"

#include "engine/pdf/source/source_file.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 pieceSize = 1 << 16;

} // namespace

SourceWindow::SourceWindow(SourceFile& source)
    : m_source(source)
{
}

qint64 SourceWindow::read(qint64 at, char* buffer, qint64 length)
{
    const qint64 end = m_start + m_piece.size();
    // A piece that ends at the file's end also answers reads running past it: a piece of 50 bytes
    // from 100 gives a read of 20 at 140 its last 10 bytes.
    const bool held = at >= m_start && (at + length <= end || (m_pieceReachesEnd && at <= end));
    if (!held) {
        const qint64 wanted = std::max(length, pieceSize);
        m_piece.resize(wanted);
        const qint64 read = m_source.read(at, m_piece.data(), wanted);
        if (read < 0) {
            m_piece.clear();
            return -1;
        }
        m_piece.resize(read);
        m_start = at;
        // A short read means the file's end lay inside this piece.
        m_pieceReachesEnd = read < wanted;
    }
    const qint64 count = std::clamp<qint64>(m_start + m_piece.size() - at, 0, length);
    std::memcpy(buffer, m_piece.constData() + (at - m_start), std::size_t(count));
    return count;
}

QByteArray SourceWindow::bytes(qint64 at, qint64 length)
{
    return bytesThrough(*this, at, length);
}
