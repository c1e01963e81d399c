#include "engine/pdf/source/object_start.h"

#include "engine/pdf/source/source_file.h"
#include "support/file_bytes.h"
#include "support/update_fixtures.h"

#include <qpdf/QPDF.hh>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ObjectStartRow {
    const char* name;
    QByteArray pageStart;  // where the page's cross-reference entry points
};

// Whether qpdf reads the page where its entry points, repairing nothing.
bool qpdfReadsThePage(const QString& path)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.setAttemptRecovery(false);
    try {
        pdf.processFile(QFile::encodeName(path).constData());
        return pdf.getObject(3, 0).isDictionary() && pdf.getWarnings().empty();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// Guards against an object taken to start at its offset where qpdf reads something else there
// (the file would get an update appended although qpdf would have repaired it), and against
// one refused where qpdf reads it (the file written whole without need).
TEST(ObjectStart, ReadsTheObjectsNumbersAsQpdfDoes)
{
    const ObjectStartRow rows[] = {
        {"plain", "3 0 obj\n"},
        {"white space before", " \r\n\t\f\v3 0 obj\n"},
        {"NUL before", QByteArray("\0\0003 0 obj\n", 9)},
        {"comment before", "% a note\n3 0 obj\n"},
        {"comment between", "3 % a note\n0 obj\n"},
        {"signed number", "+3 +0 obj\n"},
        {"leading zeros", "003 00 obj\n"},
        {"keyword against the dictionary", "3 0 obj"},
        {"damaged keyword", "3 0 obk\n"},
        {"keyword run on", "3 0 objx\n"},
        {"number run on", "3 0obj\n"},
        {"real number", "3.0 0 obj\n"},
        {"negative number", "-3 0 obj\n"},
        {"other number", "4 0 obj\n"},
        {"other generation", "3 1 obj\n"},
        {"long comment before", "%" + QByteArray(5000, 'x') + "\n3 0 obj\n"},
    };
    QTemporaryDir folder;
    for (const ObjectStartRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = QDir(folder.path()).filePath("source.pdf");
        const QByteArray bytes = handMadePdf("", row.pageStart);
        ASSERT_TRUE(writeFileBytes(path, bytes));
        SourceFile source(path);
        ASSERT_TRUE(source.open());
        const qint64 offset = bytes.indexOf(row.pageStart) - source.headerOffset();
        EXPECT_EQ(objectStartAt(source, offset) == QPDFObjGen(3, 0), qpdfReadsThePage(path));
    }
}
