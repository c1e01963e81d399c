#include "engine/pdf/source/source_input.h"

#include "engine/pdf/source/source_file.h"

#include <qpdf/QPDFExc.hh>

#include <QFile>

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace {

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

SourceInput::SourceInput(std::shared_ptr<SourceFile> source)
    : m_source(std::move(source))
    , m_window(*m_source)
    , m_name(m_source->path().toStdString())
{
}

void SourceInput::seek(qpdf_offset_t offset, int whence)
{
    const qpdf_offset_t base = whence == SEEK_END ? m_source->currentSize() : whence == SEEK_CUR ? m_position : 0;
    if (base + offset < 0)
        throw std::runtime_error("seek to " + m_name + ", offset " + std::to_string(offset) + " (" + std::to_string(whence) + ")");
    m_position = base + offset;
}

size_t SourceInput::read(char* buffer, size_t length)
{
    last_offset = m_position;
    const qint64 read = m_window.read(m_position, buffer, qint64(length));
    if (read < 0)
        throw QPDFExc(qpdf_e_system, m_name, "", last_offset, "read " + std::to_string(length) + " bytes");
    if (read == 0 && length > 0) {
        // At the end, where a file's reader stands after reading past it.
        m_position = m_source->currentSize();
        last_offset = m_position;
        return 0;
    }
    m_position += read;
    return size_t(read);
}

void SourceInput::unreadCh(char)
{
    // qpdf only gives back the byte it read last, which is the one before the position.
    if (m_position > 0)
        --m_position;
}

// The offset of the next end of line, the position moved past it (a run of CR and LF).
qpdf_offset_t SourceInput::findAndSkipNextEOL()
{
    std::array<char, 4096> chunk {};
    for (;;) {
        const qpdf_offset_t start = m_position;
        const size_t length = read(chunk.data(), chunk.size());
        if (length == 0)
            return m_position;
        const auto end = chunk.begin() + qsizetype(length);
        const auto found = std::find_if(chunk.begin(), end, isLineEnd);
        if (found == end)
            continue;
        const qpdf_offset_t lineEnd = start + (found - chunk.begin());
        m_position = lineEnd;
        char c = 0;
        while (read(&c, 1) == 1) {
            if (!isLineEnd(c)) {
                unreadCh(c);
                break;
            }
        }
        return lineEnd;
    }
}
