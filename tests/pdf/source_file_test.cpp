#include "engine/pdf/source/source_file.h"

#include "support/file_bytes.h"
#include "support/update_fixtures.h"

#include <qpdf/QPDF.hh>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct HeaderRow {
    const char* name;
    QByteArray prefix;  // what comes before the file's header
};

// Where qpdf counts the file's offsets from: where it reads the page's object, less the offset
// it has for it; -1 when it finds no header.
qint64 qpdfHeaderOffset(const QString& path, const QByteArray& bytes)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(path).constData());
    for (const QPDFExc& warning : pdf.getWarnings()) {
        if (warning.getMessageDetail() == "can't find PDF header")
            return -1;
    }
    const qint64 offset = pdf.getXRefTable().at(QPDFObjGen(3, 0)).getOffset();
    return bytes.indexOf("3 0 obj\n<< /Type /Page ") - offset;
}

} // namespace

// Guards against a header found elsewhere than where qpdf finds it: the offsets of an appended
// update, and the objects read from the source's bytes, would be off by the difference.
TEST(SourceFile, FindsTheHeaderWhereQpdfDoes)
{
    const HeaderRow rows[] = {
        {"at the start", ""},
        {"after other bytes", "Bytes before the header\n"},
        {"after a decoy without a version", "%PDF-x\n"},
        {"after a decoy without a dot", "%PDF-1\n"},
        {"after a decoy without a digit after its dot", "%PDF-1.\n"},
        {"after a decoy without a digit before its dot", "%PDF-.5\n"},
        {"a first header with a version wins", "%PDF-2.0 first\n"},
        {"starting in the first kilobyte", QByteArray(1023, ' ')},
        {"starting after the first kilobyte", QByteArray(1024, ' ')},
    };
    QTemporaryDir folder;
    for (const HeaderRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = QDir(folder.path()).filePath("source.pdf");
        const QByteArray bytes = handMadePdf(row.prefix);
        ASSERT_TRUE(writeFileBytes(path, bytes));
        SourceFile source(path);
        ASSERT_TRUE(source.open());
        EXPECT_EQ(source.headerOffset(), qpdfHeaderOffset(path, bytes));
    }
}
