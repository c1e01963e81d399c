#include "engine/pdf/annotations/raw_annotation_subtypes.h"

#include "engine/pdf/source/source_file.h"
#include "support/file_bytes.h"
#include "support/hostile_pdfs.h"
#include "support/pdf_fixtures.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct RawSubtypeRow {
    const char* name;
    QByteArray object;                // object 3 of the file
    std::optional<std::string> read;  // what is read of it without qpdf
};

// The /Annots of the file's first page.
QPDFObjectHandle firstPageAnnotations(QPDF& pdf)
{
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    return page.getKey("/Annots");
}

// The file's object 3 read for its subtype, and qpdf's reading of the same file.
std::optional<std::string> rawSubtype(const QString& path, QPDF& pdf, int number)
{
    SourceFile source(path);
    EXPECT_TRUE(source.open());
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(path).constData());
    RawAnnotationSubtypes subtypes(source, pdf);
    return subtypes.subtypeOf(QPDFObjGen(number, 0));
}

} // namespace

// Guards against a subtype read from an annotation's bytes that is not the one qpdf reads (a
// link taken for a merged annotation, or worse, a merged one taken for a link and kept): the
// subtype is given only where the bytes leave no doubt.
TEST(RawAnnotationSubtypes, GivesTheSubtypeOnlyWhereTheBytesLeaveNoDoubt)
{
    const RawSubtypeRow rows[] = {
        {"plain link", "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Border [0 0 0] >>", "/Link"},
        {"no white space", "<</Subtype/FileAttachment/Rect[0 0 1 1]>>", "/FileAttachment"},
        {"nested subtype is not its own",
            "<< /A << /S /URI /Subtype /Widget >> /BS << /Subtype /Ink >> /Subtype /Link >>", "/Link"},
        {"subtype in a string", "<< /Contents (>> /Subtype /Link \\) \\() /Subtype /Square >>", "/Square"},
        {"subtype in an array", "<< /Kids [ /Subtype /Link ] /Subtype /Text >>", "/Text"},
        {"comment", "<< % /Subtype /Link >>\n /Subtype /Circle >>", "/Circle"},
        {"hex string", "<< /NM <3e3e> /Subtype /Screen >>", "/Screen"},
        {"two subtypes", "<< /Subtype /Link /Subtype /Widget >>", std::nullopt},
        {"escaped name", "<< /Subtype /L#69nk >>", std::nullopt},
        {"subtype not a name", "<< /Subtype 5 0 R >>", std::nullopt},
        {"no subtype", "<< /Type /Annot >>", std::nullopt},
        {"a stream", "<< /Subtype /Link /Length 0 >>\nstream\n\nendstream", std::nullopt},
        {"not a dictionary", "[ /Subtype /Link ]", std::nullopt},
        {"unended", "<< /Subtype /Link /Contents (never ends", std::nullopt},
        {"longer than what is read", "<< /Contents (" + QByteArray(5000, 'x') + ") /Subtype /Link >>", std::nullopt},
        {"a value that is the name /Subtype", "<< /NM /Subtype /Subtype /Square >>", "/Square"},
        {"a value /Subtype before the key", "<< /NM /Subtype /Rect [0 0 1 1] >>", std::nullopt},
        {"a reference before the key", "<< /P 5 0 R /Subtype /Link >>", "/Link"},
        {"numbers before the key", "<< /Border [0 0 1] /F 4 /Subtype /Highlight /CA 0.5 /Open true >>", "/Highlight"},
        {"two integers that are no reference", "<< /A 1 2 /Subtype /Link >>", std::nullopt},
        {"a key that is no name", "<< 5 /Subtype /Subtype /Link >>", std::nullopt},
        {"a key spelled with an escape", "<< /Sub#74ype /Square /Subtype /Link >>", std::nullopt},
        {"an unknown word", "<< /A foo /Subtype /Link >>", std::nullopt},
        {"a comment between key and value", "<< /Subtype % /Link\n/Square >>", "/Square"},
        {"vertical tab after the key", "<< /Subtype\v/Ink >>", "/Ink"},
        {"a short octal escape", "<< /Contents (\\0) /Subtype /Link >>", std::nullopt},
        {"a broken hexadecimal string", "<< /NM <ab z> /Subtype /Link >>", std::nullopt},
        // qpdf gives up an object after a few unknown words, wherever they stand, and reads null.
        {"unknown words in a nested dictionary", "<< /Subtype /Square /MK << /A x y z w v u t >> >>", std::nullopt},
        {"a reference in an array", "<< /Kids [ 5 0 R 6 0 R ] /Subtype /Text >>", "/Text"},
        {"an integer beyond a long long", "<< /A 99999999999999999999 /Subtype /Square >>", std::nullopt},
    };
    QTemporaryDir folder;
    for (const RawSubtypeRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = folder.filePath("annotation.pdf");
        ASSERT_TRUE(writeFileBytes(path, pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>", row.object})));
        QPDF pdf;
        const std::optional<std::string> read = rawSubtype(path, pdf, 3);
        EXPECT_EQ(read, row.read);
        if (read) {
            QPDFObjectHandle parsed = pdf.getObject(3, 0);
            EXPECT_EQ(*read, parsed.getKey("/Subtype").getName()) << "qpdf reads another subtype";
        }
    }
}

// Guards against an object read at the wrong place: in an object stream, or in a file whose
// offsets count from a header that does not open it.
TEST(RawAnnotationSubtypes, ReadsObjectsWhereTheFileKeepsThem)
{
    QTemporaryDir folder;
    const QString plain = writePdfFixture(PdfFixture::AnnotationKinds, folder.path());
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(plain).constData());
    QPDFObjectHandle annotations = firstPageAnnotations(pdf);
    ASSERT_GT(annotations.getArrayNItems(), 3);

    // The same file behind bytes that come before its header, and with its objects in object
    // streams.
    const QString shifted = folder.filePath("shifted.pdf");
    ASSERT_TRUE(writeFileBytes(shifted, "some bytes before the header\n" + readFileBytes(plain)));
    const QString packed = folder.filePath("packed.pdf");
    // The writer keeps the name it is given until it writes.
    const QByteArray packedName = QFile::encodeName(packed);
    QPDFWriter writer(pdf, packedName.constData());
    writer.setObjectStreamMode(qpdf_o_generate);
    writer.write();

    for (const QString& path : {plain, shifted}) {
        SCOPED_TRACE(path.toStdString());
        QPDF read;
        SourceFile source(path);
        ASSERT_TRUE(source.open());
        read.setSuppressWarnings(true);
        read.processFile(QFile::encodeName(path).constData());
        RawAnnotationSubtypes subtypes(source, read);
        int known = 0;
        for (QPDFObjectHandle annotation : firstPageAnnotations(read).aitems()) {
            const std::optional<std::string> subtype = subtypes.subtypeOf(annotation.getObjGen());
            if (!subtype)
                continue;
            ++known;
            EXPECT_EQ(*subtype, annotation.getKey("/Subtype").getName());
        }
        EXPECT_EQ(known, annotations.getArrayNItems());
    }
    QPDF read;
    SourceFile source(packed);
    ASSERT_TRUE(source.open());
    read.processFile(QFile::encodeName(packed).constData());
    RawAnnotationSubtypes subtypes(source, read);
    for (QPDFObjectHandle annotation : firstPageAnnotations(read).aitems())
        EXPECT_EQ(subtypes.subtypeOf(annotation.getObjGen()), std::nullopt) << "objects in object streams are qpdf's to read";
}
