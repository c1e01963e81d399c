#pragma once

#include <QByteArray>
#include <QtGlobal>

class SourceFile;

// A piece of the source file held in memory, so that many small reads near one another (qpdf
// reading a token at a time, a look at each object in turn) cost one read of the file; a read
// outside it reads the next piece, from where it starts.
class SourceWindow {
public:
    explicit SourceWindow(SourceFile& source);
    SourceFile& source() { return m_source; }

    // Copies up to length bytes from the file's offset at into buffer and returns how many:
    // fewer at the file's end, -1 when the file cannot be read.
    qint64 read(qint64 at, char* buffer, qint64 length);
    // Up to length bytes from the file's offset at; empty when the file cannot be read.
    QByteArray bytes(qint64 at, qint64 length);

private:
    SourceFile& m_source;
    qint64 m_start = 0;
    QByteArray m_piece;
    bool m_pieceReachesEnd = false;
};
