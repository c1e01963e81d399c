#include "engine/pdf/source/object_references.h"
#include "engine/pdf/update/update_writer.h"

#include "engine/pdf/source/source_file.h"
#include "engine/pdf/update/pdf_objects.h"
#include "tests/support/file_bytes.h"
#include "tests/support/qpdf_check.h"
#include "tests/support/row_name.h"
#include "tests/support/update_fixtures.h"

#include <gtest/gtest.h>

#include <qpdf/BufferInputSource.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The source's bytes as qpdf reads them, counting what it reads.
class CountingInput : public InputSource {
public:
    explicit CountingInput(const std::string& bytes)
        : m_bytes(bytes)
        , m_inner("source", m_bytes)
    {
    }
    qpdf_offset_t findAndSkipNextEOL() override { return m_inner.findAndSkipNextEOL(); }
    const std::string& getName() const override { return m_inner.getName(); }
    qpdf_offset_t tell() override { return m_inner.tell(); }
    void seek(qpdf_offset_t offset, int whence) override { m_inner.seek(offset, whence); }
    void rewind() override { m_inner.rewind(); }
    size_t read(char* buffer, size_t length) override
    {
        ++reads;
        const size_t read = m_inner.read(buffer, length);
        setLastOffset(m_inner.getLastOffset());
        return read;
    }
    void unreadCh(char ch) override { m_inner.unreadCh(ch); }

    int reads = 0;

private:
    std::string m_bytes;
    BufferInputSource m_inner;
};

// Guards against the update's writer reading, to write a changed object, every object it
// refers to (qpdf's unparse does, to leave out the entries whose value is null), which keeps
// each one in the document: memory that grew with the update and stayed.
TEST(UpdateWriterTest, WritingAChangedObjectReadsNothingItRefersTo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("source.pdf");
    {
        QPDF maker;
        maker.emptyPDF();
        QPDFObjectHandle piece = maker.makeIndirectObject(QPDFObjectHandle::parse("<< /Private (never read) >>"));
        QPDFObjectHandle page = maker.makeIndirectObject(
            QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] /Resources << >> >>"));
        page.replaceKey("/PieceInfo", QPDFObjectHandle::newDictionary());
        page.getKey("/PieceInfo").replaceKey("/Data", piece);
        page.replaceKey("/Thumb", piece);
        maker.addPage(page, false);
        const QByteArray name = path.toLocal8Bit();  // the writer keeps the name until it writes
        QPDFWriter writer(maker, name.constData());
        writer.write();
    }
    const QByteArray bytes = readFileBytes(path);
    auto source = std::make_shared<SourceFile>(path);
    ASSERT_TRUE(source->open());
    ReferenceCount references(source);
    QPDF pdf;
    auto input = std::make_shared<CountingInput>(bytes.toStdString());
    pdf.processInputSource(input);
    const std::optional<UpdateBase> base = updateBaseOf(*source, pdf, references);
    ASSERT_TRUE(base);
    PdfObjects objects(pdf, *base);
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    const std::string piece = page.getKey("/Thumb").getObjGen().unparse(' ') + " R";
    page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(90));
    objects.changed(page);

    input->reads = 0;
    std::string update;
    Pl_String out("update", nullptr, update);
    writeAppendedUpdate(objects, out);
    out.finish();

    EXPECT_EQ(input->reads, 0);
    const std::string written = update.substr(std::size_t(bytes.size()));
    EXPECT_NE(written.find("/Thumb " + piece), std::string::npos) << written;
    EXPECT_NE(written.find("/PieceInfo << /Data " + piece + " >>"), std::string::npos) << written;
    EXPECT_NE(written.find("/Rotate 90"), std::string::npos) << written;
}


// One way of updating a source: its layout, and how many new dictionaries the update holds
// beside the page it changes and the one new stream.
struct UpdateRow {
    std::string name;
    SourceLayout layout;
    int newDictionaries;
    bool xrefStream;    // the update's section is a stream (else a table)
    int objectStreams;  // the update's object streams (a stream section's dictionaries, 100 a stream)
};

void PrintTo(const UpdateRow& row, std::ostream* out)
{
    *out << row.name;
}

class UpdateWriterTableTest : public ::testing::TestWithParam<UpdateRow> {
protected:
    QTemporaryDir m_folder;
};

// The offset that a file's last startxref gives.
qint64 lastStartxref(const QByteArray& bytes)
{
    return bytes.mid(bytes.lastIndexOf("startxref") + 9).simplified().split(' ').front().toLongLong();
}

// The (first, count) lines of the cross-reference table at the start of text.
std::vector<std::pair<int, int>> tableSubsections(const QByteArray& text)
{
    std::vector<std::pair<int, int>> runs;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype at = 1; at < lines.size() && !lines[at].startsWith("trailer");) {
        const QList<QByteArray> head = lines[at].simplified().split(' ');
        runs.emplace_back(head[0].toInt(), head[1].toInt());
        at += 1 + head[1].toInt();
    }
    return runs;
}

std::vector<std::pair<int, int>> indexPairs(QPDFObjectHandle index)
{
    std::vector<std::pair<int, int>> runs;
    for (int at = 0; at + 1 < index.getArrayNItems(); at += 2)
        runs.emplace_back(index.getArrayItem(at).getIntValueAsInt(), index.getArrayItem(at + 1).getIntValueAsInt());
    return runs;
}

// The stream's data as the file holds it, or decoded.
std::string streamText(QPDFObjectHandle stream, bool decoded)
{
    const std::shared_ptr<Buffer> data = decoded ? stream.getStreamData(qpdf_dl_generalized) : stream.getRawStreamData();
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

} // namespace

// Guards against an update that readers take wrongly: a section of another kind than the
// source's last one, subsections that miss the gap between a changed object and the new ones,
// a /Prev that loses the source's revision, a /Size below a number in use, an object stream
// overfilled, or a source byte changed; each checked as qpdf reads the copy back, object by
// object.
TEST_P(UpdateWriterTableTest, ReadersFindEveryObjectOfTheUpdate)
{
    const UpdateRow& row = GetParam();
    const QString sourcePath = writeSourceLayout(row.layout, m_folder.path());
    const QByteArray sourceBytes = readFileBytes(sourcePath);
    auto source = std::make_shared<SourceFile>(sourcePath);
    ASSERT_TRUE(source->open());
    ReferenceCount references(source);
    QPDF pdf;
    pdf.processFile(QFile::encodeName(sourcePath).constData());
    const std::optional<UpdateBase> base = updateBaseOf(*source, pdf, references);
    ASSERT_TRUE(base);
    ASSERT_EQ(base->xrefStream, row.xrefStream);

    PdfObjects objects(pdf, *base);
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    const int pageNumber = page.getObjectID();
    ASSERT_LT(pageNumber + 1, base->firstNumber);  // the update's subsections have a gap to show
    page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(90));
    objects.changed(page);
    const std::string streamData(300, 'x');
    const int first = base->firstNumber;
    objects.addStream(QPDFObjectHandle::parse("<< /Kind /Data >>"), streamData);
    for (int i = 0; i < row.newDictionaries; ++i) {
        QPDFObjectHandle made = QPDFObjectHandle::newDictionary();
        made.replaceKey("/Index", QPDFObjectHandle::newInteger(i));
        made.replaceKey("/Page", page);
        objects.add(made);
    }
    const int news = 1 + row.newDictionaries;

    std::string written;
    Pl_String out("update", nullptr, written);
    writeAppendedUpdate(objects, out);
    out.finish();
    const QByteArray output = QByteArray::fromStdString(written);
    const QString outputPath = m_folder.filePath("updated.pdf");
    ASSERT_TRUE(writeFileBytes(outputPath, output));

    // The source byte for byte, then the update.
    EXPECT_TRUE(output.startsWith(sourceBytes));
    EXPECT_TRUE(qpdfCheckPasses(outputPath));

    // The update's section, of the source's kind, and its subsections: the free list's head, the
    // changed page, and the new objects from the first number on (in a stream section, followed
    // by its object streams and the section's own stream).
    const qint64 section = lastStartxref(output);
    const int ownNumbers = row.xrefStream ? row.objectStreams + 1 : 0;
    const std::vector<std::pair<int, int>> expectedRuns {{0, 1}, {pageNumber, 1}, {first, news + ownNumbers}};
    QPDF copy;
    copy.processFile(QFile::encodeName(outputPath).constData());
    if (row.xrefStream) {
        const QList<QByteArray> head = output.mid(section, 40).simplified().split(' ');
        ASSERT_EQ(head.value(2), "obj") << output.mid(section, 40).toStdString();
        QPDFObjectHandle xref = copy.getObject(head[0].toInt(), head[1].toInt());
        ASSERT_TRUE(xref.isStream());
        EXPECT_TRUE(xref.getDict().getKey("/Type").isNameAndEquals("/XRef"));
        EXPECT_EQ(indexPairs(xref.getDict().getKey("/Index")), expectedRuns);
    } else {
        ASSERT_TRUE(output.mid(section).startsWith("xref")) << output.mid(section, 40).toStdString();
        EXPECT_EQ(tableSubsections(output.mid(section)), expectedRuns);
    }

    // /Prev leads to the source's last section; /Size is one past the highest number in use.
    QPDFObjectHandle trailer = copy.getTrailer();
    EXPECT_EQ(trailer.getKey("/Prev").getIntValue(), lastStartxref(sourceBytes));
    const int highest = copy.getXRefTable().rbegin()->first.getObj();
    EXPECT_EQ(highest, first + news + ownNumbers - 1);
    EXPECT_EQ(trailer.getKey("/Size").getIntValue(), highest + 1);
    EXPECT_TRUE(trailer.getKey("/Root").isSameObjectAs(copy.getRoot()));

    // Where qpdf finds the new dictionaries: in the object streams of a stream section, at an
    // offset in a table's.
    std::set<int> streamsUsed;
    for (const auto& [id, entry] : copy.getXRefTable()) {
        if (id.getObj() != pageNumber && (id.getObj() <= first || id.getObj() >= first + news))
            continue;
        EXPECT_EQ(entry.getType(), row.xrefStream ? 2 : 1) << id.unparse(' ');
        if (entry.getType() == 2)
            streamsUsed.insert(entry.getObjStreamNumber());
    }
    EXPECT_EQ(int(streamsUsed.size()), row.objectStreams);

    // Every object read back: the source's as they were, the page changed, the new ones as made.
    QPDF original;
    original.processFile(QFile::encodeName(sourcePath).constData());
    for (QPDFObjectHandle old : original.getAllObjects()) {
        QPDFObjectHandle read = copy.getObject(old.getObjGen());
        if (old.getObjectID() == pageNumber) {
            EXPECT_EQ(read.getKey("/Rotate").getIntValue(), 90);
            read.removeKey("/Rotate");
        }
        EXPECT_EQ(read.unparseResolved(), old.unparseResolved()) << old.getObjGen().unparse(' ');
        if (old.isStream()) {
            EXPECT_EQ(streamText(read, false), streamText(old, false)) << old.getObjGen().unparse(' ');
        }
    }
    QPDFObjectHandle stream = copy.getObject(first, 0);
    ASSERT_TRUE(stream.isStream());
    EXPECT_TRUE(stream.getDict().getKey("/Kind").isNameAndEquals("/Data"));
    EXPECT_EQ(streamText(stream, true), streamData);
    for (int i = 0; i < row.newDictionaries; ++i) {
        QPDFObjectHandle made = copy.getObject(first + 1 + i, 0);
        EXPECT_EQ(made.getKey("/Index").getIntValue(), i);
        EXPECT_EQ(made.getKey("/Page").getObjGen(), page.getObjGen());
    }
    EXPECT_FALSE(copy.anyWarnings());
}

INSTANTIATE_TEST_SUITE_P(Table, UpdateWriterTableTest,
    ::testing::Values(UpdateRow {"ClassicTable", SourceLayout::ClassicTable, 2, false, 0},
        UpdateRow {"ClassicTableManyObjects", SourceLayout::ClassicTable, 150, false, 0},
        UpdateRow {"XrefStream", SourceLayout::XrefStream, 2, true, 1},
        UpdateRow {"XrefStreamTwoObjectStreams", SourceLayout::XrefStream, 150, true, 2},
        UpdateRow {"HybridReference", SourceLayout::HybridReference, 2, false, 0},
        UpdateRow {"StampedBefore", SourceLayout::StampedBefore, 2, false, 0}),
    RowName());

namespace {

}  // namespace
