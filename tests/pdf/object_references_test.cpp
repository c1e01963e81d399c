#include "engine/pdf/source/object_references.h"

#include "engine/pdf/source/source_file.h"

#include "support/file_bytes.h"
#include "support/hostile_pdfs.h"
#include "support/reference_oracle.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// The count of a file, as the import makes it: its bytes read on a thread of their own.
ReferencedNumbers countOf(const QString& path)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(path).constData());
    auto source = std::make_shared<SourceFile>(path);
    EXPECT_TRUE(source->open());
    ReferenceCount count(source);
    return count.referenced(pdf, pdf.getXRefTable());
}

// The numbers of the count, up to the highest.
std::set<long long> numbersOf(const ReferencedNumbers& count)
{
    std::set<long long> numbers;
    for (long long number = count.nextFrom(0); number >= 0; number = count.nextFrom(number + 1))
        numbers.insert(number);
    return numbers;
}

} // namespace

// Guards against references that the count misses, which a new object would then take: written
// across two of the pieces the file is read in, spelled in any way qpdf's tokenizer reads as a
// reference (signs, leading zeros, comments and any of its white space between the parts, a
// token right after a broken hexadecimal string), or as what they are not (inside a word, split
// by a delimiter, a real number). Each row is read by qpdf beside the count: the count holds
// the numbers qpdf reads, and here no others.
TEST(ObjectReferences, CountsEveryReferenceQpdfReads)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("references.pdf");
    const struct {
        const char* name;
        QByteArray object;
        long long highest;  // the highest number qpdf reads, and the count with it
    } rows[] = {
        {"a reference", "<< /A 40 0 R >>", 40},
        {"line ends between its parts", "<< /A 41\r\n0\n\tR >>", 41},
        {"a reference in an array", "[1 0 R 42 0 R]", 42},
        {"numbers that are no reference", "<< /A [43 0] /R 1 >>", 3},
        {"a word holding the numbers", "<< /A x44 0 R /B 45 0 Rx >>", 3},
        {"a delimiter between", "<< /A 46 /0 R >>", 3},
        {"a signed object number", "<< /A +47 0 R >>", 47},
        {"a signed generation", "<< /A 48 +0 R >>", 48},
        {"a negative generation", "<< /A 49 -1 R >>", 49},
        {"leading zeros", "<< /A 0050 00 R >>", 50},
        {"a comment before R", "<< /A 51 0 %c\n R >>", 51},
        {"comments between all three", "<< /A 52 %a\r%b\r\n0%c\nR >>", 52},
        {"vertical tabs between", "<< /A 53\v0\vR >>", 53},
        {"after a broken hexadecimal string", "[<ab z54 0 R]", 54},
        {"a percent sign in a string", "<< /A (50%) /B 55 0 R >>", 55},
        {"a real number", "<< /A [56.0 0 R] >>", 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(writeFileBytes(path, pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 /X 3 0 R >>", row.object})));
        const std::set<long long> qpdfReads = referencesQpdfReads(path);
        ASSERT_FALSE(qpdfReads.empty());
        EXPECT_EQ(*qpdfReads.rbegin(), row.highest) << "qpdf reads the row otherwise";
        EXPECT_EQ(numbersOf(countOf(path)), qpdfReads);
    }

    // "47 0 R" across the first mebibyte that is read and the next.
    const QByteArray head = pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"});
    const QByteArray straddling = head + "%" + QByteArray((1 << 20) - head.size() - 4, 'x') + "\n47 0 R\n";
    ASSERT_TRUE(writeFileBytes(path, straddling));
    EXPECT_TRUE(countOf(path).contains(47));
}

// Guards against references inside object streams, which the file's bytes hold compressed: a
// page of such a file could still refer to a number a new object would take.
TEST(ObjectReferences, ReadsInsideObjectStreams)
{
    QTemporaryDir folder;
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Page /MediaBox [0 0 100 100] /Note (as 999 0 R says) >>"));
    pdf.addPage(page, true);
    const QString packed = folder.filePath("packed.pdf");
    // The writer keeps the name it is given until it writes.
    const QByteArray packedName = QFile::encodeName(packed);
    QPDFWriter writer(pdf, packedName.constData());
    writer.setObjectStreamMode(qpdf_o_generate);
    writer.write();

    QFile file(packed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_FALSE(file.readAll().contains("999 0 R")) << "the page is compressed in an object stream";
    EXPECT_TRUE(countOf(packed).contains(999));
}
