#include "engine/pdf/source/object_references.h"
#include "engine/pdf/update/update_writer.h"

#include "engine/pdf/source/source_file.h"
#include "engine/pdf/update/pdf_objects.h"
#include "tests/support/file_bytes.h"

#include <gtest/gtest.h>

#include <qpdf/BufferInputSource.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDFWriter.hh>

#include <QTemporaryDir>

#include <memory>
#include <string>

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
TEST(IncrementalUpdateTest, WritingAChangedObjectReadsNothingItRefersTo)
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
        QPDFWriter writer(maker, path.toLocal8Bit().constData());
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

}  // namespace
