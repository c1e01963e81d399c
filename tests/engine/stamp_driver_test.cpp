#include "support/ink.h"
#include "support/pdf_fixtures.h"
#include "support/poppler_tools.h"
#include "support/qt_printers.h"
#include "support/reader_view.h"
#include "support/sample_pdfs.h"
#include "support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct DriverRun {
    int exitCode = -1;
    bool crashed = true;
    QString out;
    QString err;
};

DriverRun runDriver(const QStringList& arguments)
{
    QProcess driver;
    driver.start(QStringLiteral(OMBRELO_BINARY_DIR "/bench/stamp-driver"), arguments);
    driver.waitForFinished(120000);
    return {driver.exitCode(), driver.exitStatus() != QProcess::NormalExit,
            QString::fromUtf8(driver.readAllStandardOutput()), QString::fromUtf8(driver.readAllStandardError())};
}

class StampDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        dest = m_root.filePath(QStringLiteral("copies"));
        ASSERT_TRUE(QDir().mkpath(dest));
        source = m_root.filePath(QStringLiteral("a.pdf"));
        writeSamplePdf(source, bodyPages(3));
    }

    QStringList copies() const { return QDir(dest).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir m_root;
    QString dest;
    QString source;
};

// Guards against the driver printing anything but the result label, the number field and the
// page list, or setting the number's separator otherwise than typing it does.
TEST_F(StampDriverTest, PrintsTheReportTheNumberAndThePages)
{
    const DriverRun run = runDriver({"--dest", dest, "--number", "2.1", "--pages", "1>3", "--next-option", "0", source});

    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("Pdf file(s) created : \nPiece 2 - a.pdf\nnumber: 3.1\npages: 1-2-3\n"));
    EXPECT_EQ(copies(), QStringList({"Piece 2 - a.pdf"}));
}

// Guards against a run that stopped early exiting as a success.
TEST_F(StampDriverTest, StoppedRunsExitWithOne)
{
    const QString broken = m_root.filePath(QStringLiteral("broken.pdf"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a PDF\n");
    file.close();
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{"--dest", dest, "--size", "0=0", source}, "Font size cannot be null!"},
        {{"--dest", dest, "--line", "2=text", "--size", "2=x", source}, "Font size cannot be null!"},
        {{"--dest", "", source}, "Select a destination folder"},
        {{"--dest", dest, broken}, "An error occurred while processing your PDF code."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const DriverRun run = runDriver(c.arguments);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(copies().isEmpty());
    }
}

// Guards against a script taking a run for a success when a copy is missing: a copy that could
// not be written, or a file given that does not exist or is not a file, exits 1 and names the
// file and the cause; the other files still get their copies.
TEST_F(StampDriverTest, MissingCopiesAndFilesExitWithOne)
{
    const QString gone = QDir(dest).filePath(QStringLiteral("gone"));
    const QString missing = m_root.filePath(QStringLiteral("missing.pdf"));
    const QString folder = m_root.filePath(QStringLiteral("folder.pdf"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QStringList arguments;
        QStringList messages;
        QStringList copies;
    } cases[] = {
        {{"--dest", gone, source},
         {"Cannot write " + QDir(gone).filePath("Piece 1 - a.pdf") + ": No such file or directory",
          "1 of 1 copies could not be written"},
         {}},
        {{"--dest", dest, missing, source}, {missing + ": no such file"}, {"Piece 1 - a.pdf"}},
        {{"--dest", dest, folder, source}, {folder + ": not a file"}, {"Piece 1 - a.pdf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const DriverRun run = runDriver(c.arguments);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 1);
        for (const QString& message : c.messages)
            EXPECT_TRUE(run.err.contains(message)) << run.err.toStdString();
        EXPECT_EQ(copies(), c.copies);
        for (const QString& made : copies())
            QFile::remove(QDir(dest).filePath(made));
    }
}

// Guards against the driver's framed block stamps being only as wide as the number: the field
// that the window's preview finds widest gives the frame's width, the text's plus 20.
TEST_F(StampDriverTest, FrameTakesTheWidthOfTheWidestField)
{
    const DriverRun run = runDriver({"--dest", dest, "--type", "1", "--frame", "--color", "1", "--number", "7",
                                     "--line", "1=Counsel at law", "--widest", "1", source});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString copy = QDir(dest).filePath(QStringLiteral("Piece 7 - a.pdf"));
    const std::vector<PageWord> words = pageWords(copy, 1);
    const QRectF number = findWord(words, QStringLiteral("7")).box;
    const QRectF line = findWord(words, QStringLiteral("Counsel")).box | findWord(words, QStringLiteral("law")).box;
    ASSERT_GT(line.width(), number.width() + 40);
    const QRect frame = inkBounds(renderPageInColour(copy, 1), isRedInk);
    EXPECT_NEAR(frame.width(), line.width() + 20, 2);
    EXPECT_TRUE(QRectF(frame).contains(line));
    EXPECT_TRUE(QRectF(frame).contains(number));
}

// Guards against bad options being taken for a run.
TEST_F(StampDriverTest, BadOptionsExitWithTwo)
{
    const QStringList cases[] = {
        {"--dest", dest, "--type", "3", source},  {"--dest", dest, "--color", "5", source},
        {"--dest", dest, "--place", "-3", source}, {"--dest", dest, "--line", "7=x", source},
        {"--dest", dest, "--size", "x", source},  {"--dest", dest, "--next-option", "3", source},
        {"--dest", dest, "--angle", "steep", source}, {"--dest", dest, "--delta-y", "1.5", source},
        {"--dest", dest, "--unknown", source},    {"--dest", dest},
        {"--dest", dest, "--widest", "7", source},
        {source},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const DriverRun run = runDriver(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(copies().isEmpty());
    }
}

// Guards against a tricky or damaged PDF crashing the job, leaving a partial or wrong copy,
// or changing the source: each gives a whole copy, stamped on every page, or no file at all.
TEST_F(StampDriverTest, BadInputGivesARightCopyOrNoFile)
{
    for (int fixture = int(PdfFixture::Plain); fixture <= int(PdfFixture::UndecodableStream); ++fixture) {
        const QString input = writePdfFixture(PdfFixture(fixture), m_root.path());
        SCOPED_TRACE(pdfFixtureName(PdfFixture(fixture)).toStdString());
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        for (const QString type : {"1", "2"}) {
            const DriverRun run = runDriver(
                {"--dest", dest, "--type", type, "--number", "7", "--line", "1=Counsel", "--all-pages", "--increment", input});

            EXPECT_FALSE(run.crashed);
            EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode;
            const QStringList made = copies();
            ASSERT_LE(made.size(), 1);
            EXPECT_EQ(made.isEmpty(), run.exitCode == 1);
            if (made.isEmpty())
                continue;
            const QString copyPath = QDir(dest).filePath(made.first());
            // qpdf --check: 0 clean, 3 warnings only (an undecodable image of the source stays so).
            const int check = runTool(QStringLiteral("qpdf"), {"--check", copyPath}).exitCode;
            EXPECT_TRUE(check == 0 || check == 3) << check;
            const int pages = pageCountOf(copyPath);
            EXPECT_GT(pages, 0);
            for (int page = 1; page <= pages; ++page)
                EXPECT_TRUE(pdfText(copyPath, page).contains(QString::number(6 + page))) << page;
            QFile::remove(copyPath);
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }
}

}  // namespace
