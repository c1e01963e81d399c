#include "engine/pdf/pdf_document.h"

#include "engine/pdf/update/device_pipeline.h"

#include "support/file_bytes.h"
#include "support/file_digest.h"
#include "support/mupdf_tools.h"
#include "support/pdf_fixtures.h"
#include "support/poppler_tools.h"
#include "support/qpdf_check.h"
#include "support/recording_pdf_document.h"
#include "support/test_stamp.h"
#include "support/update_fixtures.h"

#include <qpdf/Constants.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

namespace {

using Answer = RecordingPdfDocument::Answer;

class PdfDocumentErrorsTest : public ::testing::Test {
protected:
    QString fixture(PdfFixture which) { return writePdfFixture(which, m_folder.path()); }
    QString output() const { return m_folder.filePath("stamped.pdf"); }
    QStringList files() const { return QDir(m_folder.path()).entryList(QDir::Files); }

    QTemporaryDir m_folder;
};

struct BadInputRow {
    PdfFixture fixture;
    int errorNumber;
};

void PrintTo(const BadInputRow& row, std::ostream* out)
{
    *out << pdfFixtureName(row.fixture).toStdString();
}

class BadInputTest : public PdfDocumentErrorsTest, public ::testing::WithParamInterface<BadInputRow> {};

} // namespace

// Guards against a file that cannot be read being reported as imported, reported only as a
// string of warnings, reported without its cause, leaving a copy, or being written to.
TEST_P(BadInputTest, FailsThroughOneErrorAndLeavesNoFile)
{
    const BadInputRow row = GetParam();
    const QString source = fixture(row.fixture);
    const QByteArray digest = fileDigest(source);
    RecordingPdfDocument document;

    const StampRun run = stampEveryPage(document, source, output());

    EXPECT_LT(run.pageCount, 0);
    ASSERT_EQ(document.events().size(), 1) << document.eventText().toStdString();
    const RecordingPdfDocument::Event& event = document.events().front();
    EXPECT_FALSE(event.isWarning());
    EXPECT_EQ(event.number, row.errorNumber);
    EXPECT_TRUE(event.message.contains(QFileInfo(source).fileName())) << event.message.toStdString();
    EXPECT_EQ(files(), QStringList {QFileInfo(source).fileName()});
    EXPECT_EQ(fileDigest(source), digest);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BadInputTest,
    ::testing::Values(BadInputRow {PdfFixture::UserPassword, qpdf_e_password},
        BadInputRow {PdfFixture::NotPdf, qpdf_e_damaged_pdf}, BadInputRow {PdfFixture::Empty, qpdf_e_damaged_pdf},
        BadInputRow {PdfFixture::Truncated, qpdf_e_damaged_pdf}),
    [](const ::testing::TestParamInfo<BadInputRow>& info) { return pdfFixtureName(info.param.fixture).toStdString(); });

// Guards against a user password that cannot open the file it belongs to.
TEST_F(PdfDocumentErrorsTest, TheUserPasswordOpensItsFile)
{
    RecordingPdfDocument document;
    const StampRun run = stampEveryPage(document, fixture(PdfFixture::UserPassword), output(), fixtureUserPassword);
    EXPECT_EQ(run.pageCount, 2);
    EXPECT_TRUE(run.closed) << document.eventText().toStdString();
}

// Guards against a Cancel on a repair warning that the import ignores.
TEST_F(PdfDocumentErrorsTest, StoppingAtAWarningFailsTheImport)
{
    const QString source = fixture(PdfFixture::BrokenXref);
    RecordingPdfDocument document(Answer::StopAtWarnings);

    const StampRun run = stampEveryPage(document, source, output());

    EXPECT_LT(run.pageCount, 0);
    ASSERT_EQ(document.events().size(), 1) << "nothing is reported after the stop";
    EXPECT_TRUE(document.events().front().isWarning());
    EXPECT_EQ(document.events().front().type & PdfDocument::WarningFlag, PdfDocument::WarningFlag);
    EXPECT_EQ(files(), QStringList {QFileInfo(source).fileName()});
}

// Guards against warnings raised while the copy is written (qpdf reads streams lazily) that
// are lost, or a Cancel on them that still leaves a copy, a temporary file, or a damaged
// older file of that name.
TEST_F(PdfDocumentErrorsTest, StoppingWhileWritingLeavesNoFileAndKeepsAnOlderOne)
{
    // Bytes after %%EOF make the copy a whole rewrite, which reads every stream; an update
    // appended to the source would leave the stream as it is.
    const QString source = fixture(PdfFixture::UndecodableStream);
    appendToFile(source, "trailing bytes\n");
    RecordingPdfDocument goOn;
    ASSERT_TRUE(stampEveryPage(goOn, source, output()).closed);
    EXPECT_TRUE(goOn.hasWarning()) << goOn.eventText().toStdString();

    const QByteArray older = "an older file of that name";
    ASSERT_TRUE(writeFileBytes(output(), older));
    RecordingPdfDocument stop(Answer::StopAtWarnings);
    const StampRun run = stampEveryPage(stop, source, output());
    EXPECT_EQ(run.pageCount, 1);
    EXPECT_FALSE(run.closed);
    QFile kept(output());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), older);
    EXPECT_EQ(files().size(), 2) << files().join(", ").toStdString();
}

// Guards against page content that cannot be decoded (and so cannot be closed off in place)
// that stops the stamping, is not reported, or that leaves the stamp to what the content does.
TEST_F(PdfDocumentErrorsTest, UnreadableContentIsReportedAndStampedOver)
{
    const QString source = fixture(PdfFixture::UndecodableContent);
    RecordingPdfDocument document;
    const StampRun run = stampEveryPage(document, source, output());
    ASSERT_TRUE(run.closed) << document.eventText().toStdString();
    EXPECT_FALSE(document.hasError()) << document.eventText().toStdString();
    ASSERT_TRUE(document.hasWarning()) << document.eventText().toStdString();
    EXPECT_EQ(document.events().front().number, qpdf_e_damaged_pdf);
    EXPECT_TRUE(pdfText(output(), 1).contains(testStampText(1)));
    EXPECT_TRUE(mupdfText(output(), 1).contains(testStampText(1)));
    EXPECT_TRUE(stampLiesInItsArea(source, output(), 1, run.pages[0]));
}

// Guards against a copy that cannot replace a file of its name, or a failed write (a folder
// that has gone) that is reported as success or leaves something behind.
TEST_F(PdfDocumentErrorsTest, WritingReplacesAFileOrFailsCleanly)
{
    const QString source = fixture(PdfFixture::Plain);
    ASSERT_TRUE(writeFileBytes(output(), "an older file of that name"));
    RecordingPdfDocument replacing;
    ASSERT_TRUE(stampEveryPage(replacing, source, output()).closed);
    EXPECT_TRUE(qpdfCheckPasses(output()));

    RecordingPdfDocument missingFolder;
    const QString unreachable = m_folder.filePath("gone/stamped.pdf");
    EXPECT_FALSE(stampEveryPage(missingFolder, source, unreachable).closed);
    ASSERT_EQ(missingFolder.events().size(), 1) << missingFolder.eventText().toStdString();
    EXPECT_EQ(missingFolder.events().front().number, PdfDocument::CannotWrite);
    EXPECT_FALSE(QFileInfo::exists(m_folder.filePath("gone")));
}

// Guards against a full disk reported as "Unknown error" rather than by the cause the system
// gives. A real full device is a small tmpfs, mounted in a private mount namespace of a thread of
// its own (which needs root), so that the machine's mounts never change and the mount goes with
// the thread; the naming of the cause is checked everywhere.
TEST_F(PdfDocumentErrorsTest, AFullDiskIsNamed)
{
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    EXPECT_EQ(writeFailureReason(ENOSPC, "Unknown error"), noSpace);
    EXPECT_EQ(writeFailureReason(0, "Permission denied"), "Permission denied");

    const QString device = m_folder.filePath("small-device");
    ASSERT_TRUE(QDir().mkpath(device));
    const QString source = fixture(PdfFixture::Plain);
    RecordingPdfDocument document;
    QString unavailable;
    bool closed = true;
    QStringList left;
    std::thread([&] {
        const QByteArray mountPoint = QFile::encodeName(device);
        const char* failed = nullptr;
        if (::unshare(CLONE_NEWNS) != 0)
            failed = "no private mount namespace";
        else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            failed = "the private mount namespace cannot be kept from the machine's";
        else if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=4k") != 0)
            failed = "no tmpfs can be mounted";
        if (failed) {
            unavailable = QStringLiteral("%1: %2").arg(QLatin1String(failed), QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        closed = stampEveryPage(document, source, device + "/stamped.pdf").closed;
        left = QDir(device).entryList(QDir::Files | QDir::Hidden);
    }).join();
    if (!unavailable.isEmpty())
        GTEST_SKIP() << "no full device to write to (it needs root): " << unavailable.toStdString();
    EXPECT_FALSE(closed);
    ASSERT_EQ(document.events().size(), 1) << document.eventText().toStdString();
    EXPECT_TRUE(document.events().front().message.contains(noSpace)) << document.eventText().toStdString();
    EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
}

// Guards against a write that fails on the whole rewrite ending the program (qpdf's writer
// finished the failed output in its destructor, which threw), and against a failed write on
// either way of writing that is not reported with its cause or leaves a file. The process may
// write at most a few kilobytes, so that every copy fails while it is written.
TEST_F(PdfDocumentErrorsTest, AWriteCutShortIsReportedOnEitherPath)
{
    const QString fileTooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const PdfFixture source : {PdfFixture::Plain, PdfFixture::OwnerPassword}) {
        SCOPED_TRACE(pdfFixtureName(source).toStdString());
        const QString sourcePath = fixture(source);
        RecordingPdfDocument document;
        rlimit previous {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        small.rlim_cur = 4096;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool closed = stampEveryPage(document, sourcePath, output(), fixtureOwnerPassword).closed;
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(closed);
        ASSERT_EQ(document.events().size(), 1) << document.eventText().toStdString();
        EXPECT_TRUE(document.events().front().message.contains(fileTooLarge)) << document.eventText().toStdString();
        EXPECT_EQ(files(), QStringList {QFileInfo(sourcePath).fileName()});
        QFile::remove(sourcePath);
    }
}

// Guards against a copy appended to a source that another file replaced between reading and
// writing: its offsets would miss and the copy be damaged, yet reported as written. A file put
// in the source's place keeps the copy right, since the source read stays open; bytes written
// over the source itself fail the copy, with no file left.
TEST_F(PdfDocumentErrorsTest, ASourceChangedBeforeWritingFailsTheCopy)
{
    enum class Change { Grown, WrittenOverSameSize, ReplacedByAnother };
    for (const Change change : {Change::Grown, Change::WrittenOverSameSize, Change::ReplacedByAnother}) {
        SCOPED_TRACE(int(change));
        const QString source = fixture(PdfFixture::Plain);
        QFile read(source);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        const QByteArray original = read.readAll();
        read.close();
        // Another PDF of the same size: the rotated fixture, cut or padded with a comment.
        QFile otherFile(fixture(PdfFixture::Rotated90));
        ASSERT_TRUE(otherFile.open(QIODevice::ReadOnly));
        QByteArray other = otherFile.readAll().left(original.size());
        other += QByteArray(original.size() - other.size(), ' ');
        otherFile.close();
        otherFile.remove();

        RecordingPdfDocument document;
        const bool closed = stampEveryPage(document, source, output(), {}, FixedParts::OnEachPage, [&] {
            switch (change) {
            case Change::Grown:
                appendToFile(source, "%% more\n");
                break;
            case Change::WrittenOverSameSize:
                ASSERT_TRUE(writeFileBytes(source, other));
                break;
            case Change::ReplacedByAnother:
                ASSERT_TRUE(writeFileBytes(source + ".new", other));
                QFile::remove(source);
                QFile::rename(source + ".new", source);
                break;
            }
        }).closed;

        if (change == Change::ReplacedByAnother) {
            EXPECT_TRUE(closed) << document.eventText().toStdString();
            EXPECT_TRUE(qpdfCheckPasses(output()));
            EXPECT_TRUE(pdfText(output(), 2).contains(testStampText(2)));
            QFile copy(output());
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_TRUE(copy.readAll().startsWith(original));
        } else {
            EXPECT_FALSE(closed);
            ASSERT_EQ(document.events().size(), 1) << document.eventText().toStdString();
            EXPECT_TRUE(document.events().front().message.contains("changed while it was being copied"));
            EXPECT_FALSE(QFileInfo::exists(output()));
        }
        QFile::remove(output());
        QFile::remove(source);
    }
}

// Guards against qpdf opening the source a second time by its name: a file renamed over the
// source between the two openings would give an update built from one file and appended to
// another. Every opening of the file is counted (inotify; the reads between two openings keep
// them from being merged into one event).
TEST_F(PdfDocumentErrorsTest, TheSourceIsOpenedOnce)
{
    const QString source = fixture(PdfFixture::Plain);
    const int watcher = inotify_init1(IN_NONBLOCK);
    if (watcher < 0)
        GTEST_SKIP() << "the openings of a file cannot be watched here (inotify: " << std::strerror(errno) << ")";
    ASSERT_GE(inotify_add_watch(watcher, QFile::encodeName(source).constData(), IN_OPEN), 0);
    RecordingPdfDocument document;
    EXPECT_TRUE(stampEveryPage(document, source, output()).closed) << document.eventText().toStdString();
    int openings = 0;
    alignas(inotify_event) std::array<char, 4096> events {};
    for (ssize_t length; (length = read(watcher, events.data(), events.size())) > 0;) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
            openings += (event->mask & IN_OPEN) != 0;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    close(watcher);
    EXPECT_EQ(openings, 1);
}

// Guards against a copy written over its own source.
TEST_F(PdfDocumentErrorsTest, TheSourceIsNeverTheOutput)
{
    const QString source = fixture(PdfFixture::Plain);
    const QByteArray digest = fileDigest(source);
    RecordingPdfDocument document;
    EXPECT_LT(stampEveryPage(document, source, source).pageCount, 0);
    ASSERT_EQ(document.events().size(), 1) << document.eventText().toStdString();
    EXPECT_EQ(document.events().front().number, PdfDocument::SourceIsOutput);
    EXPECT_EQ(fileDigest(source), digest);
}

// Guards against calls out of order or out of range that crash, pass silently, or flood the
// user with one report per drawing call after a page failed to open.
TEST_F(PdfDocumentErrorsTest, MisuseIsReportedOnceAndTheDocumentGoesOn)
{
    RecordingPdfDocument document;
    EXPECT_FALSE(document.EditPage(1));
    EXPECT_LT(document.ImportPDFFile(1, 1.0, 1.0), 0);

    ASSERT_TRUE(document.CreateNewPDF(output()));
    EXPECT_LT(document.ImportPDFFile(1, 1.0, 1.0), 0);
    document.OpenImportFile(fixture(PdfFixture::Plain), 0, "");
    ASSERT_EQ(document.ImportPDFFile(1, 1.0, 1.0), 2);
    EXPECT_FALSE(document.DrawCircle(10, 10, 5, PdfDocument::Stroke));
    EXPECT_EQ(document.GetTextWidth("text"), 0.0);
    EXPECT_FALSE(document.EditPage(3));
    EXPECT_FALSE(document.DrawCircle(10, 10, 5, PdfDocument::Stroke));  // the failed page says nothing more
    EXPECT_FALSE(document.EndPage());
    ASSERT_TRUE(document.EditPage(2));
    EXPECT_FALSE(document.DrawCircle(10, 10, 5, 3));
    EXPECT_FALSE(document.SetOrientationEx(45));
    EXPECT_FALSE(document.SetDocInfo(6, "no such entry"));
    EXPECT_FALSE(document.endSharedPart());
    EXPECT_TRUE(document.beginSharedPart("part"));
    EXPECT_FALSE(document.beginSharedPart("part"));
    EXPECT_TRUE(document.EndPage());  // ends the part begun

    const QList<int> expected {PdfDocument::NoDocument, PdfDocument::NoDocument, PdfDocument::NoImportFile,
        PdfDocument::NoOpenPage, PdfDocument::NoFont, PdfDocument::PageOutOfRange, PdfDocument::InvalidArgument,
        PdfDocument::InvalidArgument, PdfDocument::InvalidArgument, PdfDocument::InvalidArgument,
        PdfDocument::InvalidArgument};
    QList<int> numbers;
    for (const RecordingPdfDocument::Event& event : document.events()) {
        EXPECT_FALSE(event.isWarning());
        numbers.append(event.number);
    }
    EXPECT_EQ(numbers, expected) << document.eventText().toStdString();
    EXPECT_TRUE(document.CloseFile());
    EXPECT_TRUE(qpdfCheckPasses(output()));
}

// Guards against a Cancel on an error that lets the document go on and be written.
TEST_F(PdfDocumentErrorsTest, StoppingAtAnErrorGivesTheDocumentUp)
{
    RecordingPdfDocument document(Answer::StopAtErrors);
    ASSERT_TRUE(document.CreateNewPDF(output()));
    document.OpenImportFile(fixture(PdfFixture::Plain), 0, "");
    ASSERT_EQ(document.ImportPDFFile(1, 1.0, 1.0), 2);
    EXPECT_FALSE(document.EditPage(5));
    EXPECT_FALSE(document.EditPage(1));
    EXPECT_FALSE(document.DrawCircle(10, 10, 5, PdfDocument::Stroke));
    EXPECT_FALSE(document.CloseFile());
    EXPECT_EQ(document.events().size(), 1) << document.eventText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(output()));
}
