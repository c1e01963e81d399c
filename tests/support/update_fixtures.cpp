/*
 * Builds the source PDFs for the layout tests from the two-page Plain fixture, either by letting
 * qpdf write it again with other writer settings or by editing its bytes: appending a hybrid
 * cross-reference table, moving the last startxref, damaging one object header, or adding bytes
 * before or after the file. writeSourceLayout picks one recipe per SourceLayout and writes the
 * result under the layout's name, with intermediate files under fixed names in the same folder. A
 * failed read or write, a failed signing or a failed first stamping throws std::runtime_error, so
 * a broken fixture stops the test there. The later helpers build a one-page PDF byte by byte and a
 * link-only fixture, and append to or compare files.
 */
#include "update_fixtures.h"

#include "file_bytes.h"
#include "pdf_fixtures.h"
#include "recording_pdf_document.h"
#include "signed_pdfs.h"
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
    // An empty result is taken as a failure, so an empty file can never serve as a source.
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
    // Plain is written into folder first, then read back by qpdf through its local 8-bit file
    // name.
    const QByteArray plain = QFile::encodeName(writePdfFixture(PdfFixture::Plain, folder));
    QPDF pdf;
    pdf.processFile(plain.constData());
    const QByteArray fileName = QFile::encodeName(path);
    QPDFWriter writer(pdf, fileName.constData());
    // A static ID keeps the written bytes the same from run to run.
    writer.setStaticID(true);
    // configure runs after the static ID is set and before the write, so it can switch on object
    // streams or linearization.
    configure(writer);
    writer.write();
}

// The file at path, whose last cross-reference section is a stream, with a cross-reference
// table appended that lists the objects at an offset and whose trailer names that stream
// (/XRefStm): the layout of files that older readers and newer ones both read, where the
// objects in object streams are listed in the stream alone.
QByteArray withHybridReference(const QString& path)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    const QByteArray bytes = readFile(path);
    // Nine is the length of "startxref"; simplified folds the line breaks to spaces, so the first
    // word is the last section's offset, e.g. "startxref\n1234\n%%EOF" gives 1234.
    const QByteArray stream = bytes.mid(bytes.lastIndexOf("startxref") + 9).simplified().split(' ').front();
    // The table opens with the free entry for object 0; each object then gets a subsection of its
    // own ("N 1"), since object numbers need not run without gaps.
    QByteArray table = "xref\n0 1\n0000000000 65535 f\r\n";
    for (const auto& [id, entry] : pdf.getXRefTable()) {
        // Type 1 entries are objects at a byte offset; type 2 entries live in object streams and
        // are left out, so only the stream named by /XRefStm lists them.
        if (entry.getType() == 1)
            table += QString("%1 1\n%2 %3 n\r\n").arg(id.getObj()).arg(entry.getOffset(), 10, 10, QChar('0'))
                         .arg(id.getGen(), 5, 10, QChar('0')).toLatin1();
    }
    // The new trailer copies /Size and /Root, points /XRefStm at the stream's offset, and keeps
    // /Info, /ID and /Prev when the old trailer has them.
    QPDFObjectHandle trailer = pdf.getTrailer();
    std::string entries = "/Size " + trailer.getKey("/Size").unparse() + " /Root " + trailer.getKey("/Root").unparse()
        + " /XRefStm " + stream.toStdString();
    for (const char* key : {"/Info", "/ID", "/Prev"}) {
        if (trailer.hasKey(key))
            entries += std::string(" ") + key + " " + trailer.getKey(key).unparse();
    }
    // The table begins where the old file ends, so its startxref is the old size: a 5000-byte file
    // gets "startxref\n5000".
    return bytes + table + "trailer\n<< " + QByteArray::fromStdString(entries) + " >>\nstartxref\n"
        + QByteArray::number(bytes.size()) + "\n%%EOF\n";
}

// The file's last startxref moved back onto the white space before its section.
QByteArray withEarlyStartxref(const QByteArray& bytes)
{
    const qsizetype keyword = bytes.lastIndexOf("startxref");
    // The offset is read as in withHybridReference, then the byte just before it is checked.
    const qint64 section = bytes.mid(keyword + 9).simplified().split(' ').front().toLongLong();
    // Only a space, line feed or carriage return may sit there; any other byte would put the moved
    // pointer inside other data.
    if (!QByteArray(" \n\r").contains(bytes[section - 1]))
        throw std::runtime_error("no white space before the cross-reference section");
    // Everything from the last startxref on is rewritten with the offset one less: a section at
    // 3000 is announced at 2999.
    return bytes.left(keyword) + "startxref\n" + QByteArray::number(section - 1) + "\n%%EOF\n";
}

// The file with the outlines' object beginning "N 0 obk".
QByteArray withDamagedOutlines(const QString& path)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    // The key is the outlines' object header, such as "\n7 0 obj", taken from the catalog's
    // /Outlines reference; the leading line break keeps "17 0 obj" from matching.
    const QByteArray start = "\n" + QByteArray::fromStdString(pdf.getRoot().getKey("/Outlines").getObjGen().unparse(' ')) + " obj";
    QByteArray bytes = readFile(path);
    // Outlines held only in an object stream have no such header in the file, hence the error.
    const qsizetype at = bytes.indexOf(start);
    if (at < 0)
        throw std::runtime_error("the outlines are not at an offset");
    // The key's last character, the "j" of "obj", becomes "k"; the length is unchanged, so every
    // offset in the table still holds.
    return bytes.replace(at + start.size() - 1, 1, "k");
}

void rewritePlainWithObjectStreams(const QString& folder, const QString& path)
{
    // qpdf_o_generate puts eligible objects into object streams, which makes qpdf write a
    // cross-reference stream in place of a table.
    rewritePlain(folder, path, [](QPDFWriter& writer) { writer.setObjectStreamMode(qpdf_o_generate); });
}

} // namespace

// Each name is also the file name writeSourceLayout uses, so each layout gets its own file; a
// value outside the enum gives "Unknown".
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
    case SourceLayout::SignedHybridReference: return "SignedHybridReference";
    case SourceLayout::EarlyStartxref: return "EarlyStartxref";
    case SourceLayout::DecoyHeader: return "DecoyHeader";
    case SourceLayout::DamagedObject: return "DamagedObject";
    }
    return "Unknown";
}

QString writeSourceLayout(SourceLayout layout, const QString& folder)
{
    // e.g. folder/Linearized.pdf; a second call for the same layout writes over it.
    const QString path = QDir(folder).filePath(sourceLayoutName(layout) + ".pdf");
    switch (layout) {
    case SourceLayout::ClassicTable:
        // An empty configure keeps qpdf's default, a cross-reference table.
        rewritePlain(folder, path, [](QPDFWriter&) {});
        break;
    case SourceLayout::XrefStream:
        rewritePlainWithObjectStreams(folder, path);
        break;
    case SourceLayout::Linearized:
        rewritePlain(folder, path, [](QPDFWriter& writer) { writer.setLinearization(true); });
        break;
    case SourceLayout::HeaderAfterStart:
        // The Plain bytes are untouched, so their offsets still count from the header rather than
        // from the file's first byte.
        writeFile(path, "Bytes before the header\n" + readFile(writePdfFixture(PdfFixture::Plain, folder)));
        break;
    case SourceLayout::StampedBefore: {
        RecordingPdfDocument document;
        // The source is the output of a whole stamping pass over Plain; when closing fails, the
        // recorded events go into the error to show where it stopped.
        if (!stampEveryPage(document, writePdfFixture(PdfFixture::Plain, folder), path).closed)
            throw std::runtime_error("the first stamping failed: " + document.eventText().toStdString());
        break;
    }
    case SourceLayout::GarbageAfterEof:
        writeFile(path, readFile(writePdfFixture(PdfFixture::Plain, folder)) + "Bytes after the end\n");
        break;
    case SourceLayout::HybridReference:
    case SourceLayout::SignedHybridReference: {
        // Both hybrid layouts start from the object-stream rewrite; the signed one signs it first,
        // and the table is then appended after the signed bytes, leaving them as they are.
        const QString streams = QDir(folder).filePath("streams-for-hybrid.pdf");
        rewritePlainWithObjectStreams(folder, streams);
        if (layout == SourceLayout::SignedHybridReference) {
            const QString signedStreams = QDir(folder).filePath("signed-for-hybrid.pdf");
            // An empty string from signPdf means success; any other text is its failure message.
            if (const QString failure = signPdf(streams, signedStreams); !failure.isEmpty())
                throw std::runtime_error("signing failed: " + failure.toStdString());
            writeFile(path, withHybridReference(signedStreams));
        } else {
            writeFile(path, withHybridReference(streams));
        }
        break;
    }
    case SourceLayout::EarlyStartxref: {
        const QString streams = QDir(folder).filePath("streams-for-early-startxref.pdf");
        rewritePlainWithObjectStreams(folder, streams);
        writeFile(path, withEarlyStartxref(readFile(streams)));
        break;
    }
    case SourceLayout::DecoyHeader:
        // The decoy line precedes an intact Plain file, so the real header follows on the second
        // line.
        writeFile(path, "%PDF-x\n" + readFile(writePdfFixture(PdfFixture::Plain, folder)));
        break;
    case SourceLayout::DamagedObject: {
        const QString classic = QDir(folder).filePath("classic-for-damage.pdf");
        // A classic table is needed so that the outlines' object has its own "N 0 obj" header at
        // an offset for withDamagedOutlines to find.
        rewritePlain(folder, classic, [](QPDFWriter&) {});
        writeFile(path, withDamagedOutlines(classic));
        break;
    }
    }
    return path;
}

QByteArray handMadePdf(const QByteArray& prefix, const QByteArray& pageStart)
{
    // Only the page object takes pageStart, so a test can change its header while the table still
    // points at where pageStart begins.
    const std::array<QByteArray, 3> objects {"1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n",
        "2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n",
        pageStart + "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>\nendobj\n"};
    // body starts at the header, so every offset below counts from it and never includes prefix.
    QByteArray body = "%PDF-1.7\n";
    QByteArray table = "xref\n0 4\n0000000000 65535 f\r\n";
    for (const QByteArray& object : objects) {
        // Each entry records body's size before the object is appended, which is where the object
        // starts: the catalog sits at 9, just after "%PDF-1.7\n".
        table += QByteArray::number(body.size()).rightJustified(10, '0') + " 00000 n\r\n";
        body += object;
    }
    // startxref is body's final size, where the table begins, again counted from the header.
    return prefix + body + table + "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(body.size())
        + "\n%%EOF\n";
}

QString writeLinkOnlyFixture(const QString& folder)
{
    const QString path = QDir(folder).filePath("link-only.pdf");
    const QByteArray plain = QFile::encodeName(writePdfFixture(PdfFixture::Plain, folder));
    QPDF pdf;
    pdf.processFile(plain.constData());
    // The annotation has no /AP entry, and /Border [0 0 0] gives it no drawn border.
    QPDFObjectHandle link = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Link /Rect [60 500 260 520] /Border [0 0 0] /A << /S /URI /URI (https://example.org/) >> >>"));
    QPDFObjectHandle page = pdf.getAllPages().front();
    // /Annots is replaced rather than extended, so the link is the first page's only annotation.
    page.replaceKey("/Annots", QPDFObjectHandle::newArray({link}));
    const QByteArray fileName = QFile::encodeName(path);
    QPDFWriter writer(pdf, fileName.constData());
    writer.setStaticID(true);
    writer.write();
    return path;
}

void appendToFile(const QString& path, const QByteArray& bytes)
{
    // The file is read and written whole; a missing or empty file throws instead of being created.
    writeFile(path, readFile(path) + bytes);
}

bool startsWithFile(const QString& path, const QString& prefixPath)
{
    // Both files are read whole, and either one missing or empty throws.
    return readFile(path).startsWith(readFile(prefixPath));
}
