#include "update_fixtures.h"

#include "file_bytes.h"
#include "pdf_fixtures.h"
#include "recording_pdf_document.h"
#include "test_stamp.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QDir>
#include <QFile>

#include <array>
#include <functional>
#include <stdexcept>

namespace {

// The layouts are made from files that the tests wrote just before: a failure is the test's.
QByteArray readFile(const QString& path)
{
    const QByteArray bytes = readFileBytes(path);
    if (bytes.isEmpty())
        throw std::runtime_error("cannot read " + path.toStdString());
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    if (!writeFileBytes(path, bytes))
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The Plain fixture read by qpdf and written again with configure's settings.
void rewritePlain(const QString& folder, const QString& path, const std::function<void(QPDFWriter&)>& configure)
{
    const QByteArray plain = QFile::encodeName(writePdfFixture(PdfFixture::Plain, folder));
    QPDF pdf;
    pdf.processFile(plain.constData());
    const QByteArray fileName = QFile::encodeName(path);
    QPDFWriter writer(pdf, fileName.constData());
    writer.setStaticID(true);
    configure(writer);
    writer.write();
}

// A cross-reference stream that lists only itself, put before the table and named by the
// trailer's /XRefStm: the layout of files that older readers and newer ones both read.
QByteArray withHybridReference(const QByteArray& classic)
{
    const qsizetype table = classic.lastIndexOf("\nxref") + 1;
    const qsizetype sizeAt = classic.indexOf("/Size ", table);
    const int size = classic.mid(sizeAt + 6, classic.indexOf(' ', sizeAt + 6) - sizeAt - 6).toInt();
    const qsizetype offset = table;
    const QByteArray entry {"\x01", 1};
    QByteArray row = entry;
    row.append(char((offset >> 8) & 0xFF)).append(char(offset & 0xFF)).append('\0');
    const QByteArray stream = QByteArray::number(size) + " 0 obj\n<< /Type /XRef /Size " + QByteArray::number(size + 1)
        + " /W [1 2 1] /Index [" + QByteArray::number(size) + " 1] /Length 4 >>\nstream\n" + row + "\nendstream\nendobj\n";
    QByteArray rest = classic.mid(table);
    rest.replace("/Size " + QByteArray::number(size), "/Size " + QByteArray::number(size + 1) + " /XRefStm " + QByteArray::number(offset));
    const qsizetype startxref = rest.lastIndexOf("startxref");
    rest = rest.left(startxref) + "startxref\n" + QByteArray::number(table + stream.size()) + "\n%%EOF\n";
    return classic.left(table) + stream + rest;
}

} // namespace

QString sourceLayoutName(SourceLayout layout)
{
    switch (layout) {
    case SourceLayout::ClassicTable: return "ClassicTable";
    case SourceLayout::XrefStream: return "XrefStream";
    case SourceLayout::Linearized: return "Linearized";
    case SourceLayout::HeaderAfterStart: return "HeaderAfterStart";
    case SourceLayout::StampedBefore: return "StampedBefore";
    case SourceLayout::GarbageAfterEof: return "GarbageAfterEof";
    case SourceLayout::HybridReference: return "HybridReference";
    }
    return "Unknown";
}

QString writeSourceLayout(SourceLayout layout, const QString& folder)
{
    const QString path = QDir(folder).filePath(sourceLayoutName(layout) + ".pdf");
    switch (layout) {
    case SourceLayout::ClassicTable:
        rewritePlain(folder, path, [](QPDFWriter&) {});
        break;
    case SourceLayout::XrefStream:
        rewritePlain(folder, path, [](QPDFWriter& writer) { writer.setObjectStreamMode(qpdf_o_generate); });
        break;
    case SourceLayout::Linearized:
        rewritePlain(folder, path, [](QPDFWriter& writer) { writer.setLinearization(true); });
        break;
    case SourceLayout::HeaderAfterStart:
        writeFile(path, "Bytes before the header\n" + readFile(writePdfFixture(PdfFixture::Plain, folder)));
        break;
    case SourceLayout::StampedBefore: {
        RecordingPdfDocument document;
        if (!stampEveryPage(document, writePdfFixture(PdfFixture::Plain, folder), path).closed)
            throw std::runtime_error("the first stamping failed: " + document.eventText().toStdString());
        break;
    }
    case SourceLayout::GarbageAfterEof:
        writeFile(path, readFile(writePdfFixture(PdfFixture::Plain, folder)) + "Bytes after the end\n");
        break;
    case SourceLayout::HybridReference: {
        const QString classic = QDir(folder).filePath("classic-for-hybrid.pdf");
        rewritePlain(folder, classic, [](QPDFWriter&) {});
        writeFile(path, withHybridReference(readFile(classic)));
        break;
    }
    }
    return path;
}

QByteArray handMadePdf(const QByteArray& prefix, const QByteArray& pageStart)
{
    const std::array<QByteArray, 3> objects {"1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n",
        "2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n",
        pageStart + "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>\nendobj\n"};
    QByteArray body = "%PDF-1.7\n";
    QByteArray table = "xref\n0 4\n0000000000 65535 f\r\n";
    for (const QByteArray& object : objects) {
        table += QByteArray::number(body.size()).rightJustified(10, '0') + " 00000 n\r\n";
        body += object;
    }
    return prefix + body + table + "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(body.size())
        + "\n%%EOF\n";
}

QString writeLinkOnlyFixture(const QString& folder)
{
    const QString path = QDir(folder).filePath("link-only.pdf");
    const QByteArray plain = QFile::encodeName(writePdfFixture(PdfFixture::Plain, folder));
    QPDF pdf;
    pdf.processFile(plain.constData());
    QPDFObjectHandle link = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Link /Rect [60 500 260 520] /Border [0 0 0] /A << /S /URI /URI (https://example.org/) >> >>"));
    QPDFObjectHandle page = pdf.getAllPages().front();
    page.replaceKey("/Annots", QPDFObjectHandle::newArray({link}));
    const QByteArray fileName = QFile::encodeName(path);
    QPDFWriter writer(pdf, fileName.constData());
    writer.setStaticID(true);
    writer.write();
    return path;
}

void appendToFile(const QString& path, const QByteArray& bytes)
{
    writeFile(path, readFile(path) + bytes);
}

bool startsWithFile(const QString& path, const QString& prefixPath)
{
    return readFile(path).startsWith(readFile(prefixPath));
}
