#pragma once

#include <qpdf/QPDFExc.hh>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <mutex>

// The source of a copy, held open from before qpdf reads it until the copy is written. The
// bytes an appended update continues are read through this handle, so a source replaced by
// another file (renamed over it, or deleted and made anew) is still the file that was read. A
// source written over in place is not: isUnchanged() tells whether the file still has the size
// and the first and last bytes it had when it was opened (where a PDF's header, cross-reference
// section and trailer lie), and a copy is only put in place while it does.
class SourceFile {
public:
    explicit SourceFile(const QString& path);
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // False when the file cannot be opened for reading; errorString() then says why.
    bool open();
    QString errorString() const { return m_file.errorString(); }
    QString path() const { return m_file.fileName(); }
    QFile& file() { return m_file; }
    // The size when it was opened.
    qint64 size() const { return m_size; }
    // Where the header starts, found as qpdf finds it: the first "%PDF-" in the file's first
    // kilobyte that a version follows (the offsets of the cross-reference sections count from
    // there); -1 when there is none.
    qint64 headerOffset() const { return m_headerOffset; }
    // Reads through the held handle. Safe from any thread: the reference count reads the file
    // while qpdf reads it. read copies up to length bytes from offset into buffer and returns how
    // many (fewer at the end, -1 when they cannot be read); bytes returns them, empty when they
    // cannot be read; currentSize is the size the file has now.
    qint64 read(qint64 offset, char* buffer, qint64 length);
    QByteArray bytes(qint64 offset, qint64 length);
    qint64 currentSize();
    bool isUnchanged();

private:
    QByteArray fingerprint();

    std::mutex m_reading;  // a seek and the read after it done as one, and any other use of m_file
    QFile m_file;
    qint64 m_size = 0;
    qint64 m_headerOffset = -1;
    QByteArray m_fingerprint;
};

// Up to length bytes from offset, through reader's read (a SourceFile's, or a SourceWindow's);
// empty when they cannot be read.
template <typename Reader>
QByteArray bytesThrough(Reader& reader, qint64 offset, qint64 length)
{
    QByteArray result(length, Qt::Uninitialized);
    const qint64 count = reader.read(offset, result.data(), length);
    result.resize(count > 0 ? count : 0);
    return result;
}

// The error of a copy whose source changed while it was being copied.
QPDFExc sourceChangedError(const SourceFile& source);
