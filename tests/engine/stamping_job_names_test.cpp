#include "core/globals.h"
#include "support/pdf_fixtures.h"
#include "support/poppler_tools.h"
#include "support/reader_view.h"
#include "support/stamping_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

class CopyNamesTest : public StampingFixture {
protected:
    // A file that is not part of the drop, already in the destination folder.
    QString putInDestination(const QString& name, const QByteArray& bytes)
    {
        QFile file(copy(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return copy(name);
    }

    void numberEveryPage(const QString& typed)
    {
        Globals.fl_allPages = true;
        Globals.fl_Increment = true;
        form.setNumberText(typed);
    }
};

// Guards against new names off writing anywhere but under the source's own name.
TEST_F(CopyNamesTest, NewNamesOffKeepsTheSourceName)
{
    Globals.fl_change_nom = false;
    form.setNumberText(QStringLiteral("12"));

    run({addSource(QStringLiteral("report.pdf"), bodyPages(3))});

    EXPECT_EQ(destinationFiles(), QStringList({"report.pdf"}));
    EXPECT_EQ(form.resultText(), QStringLiteral("Pdf file(s) created : \nreport.pdf"));
    EXPECT_EQ(Globals.list_pieces, QStringLiteral("report\n"));
}

// Guards against new names off overwriting the source itself, or another file of its name,
// when it lies in the destination folder.
TEST_F(CopyNamesTest, NewNamesOffTakesTheNewNameWhenTheSourceNameIsTaken)
{
    Globals.fl_change_nom = false;
    form.setNumberText(QStringLiteral("12"));
    const QString inDestination = addSource(QStringLiteral("report.pdf"), bodyPages(1), destFolder);
    const QString other = addSource(QStringLiteral("other.pdf"), bodyPages(1));
    const QByteArray keep("an earlier other.pdf");
    putInDestination(QStringLiteral("other.pdf"), keep);

    run({inDestination, other});

    EXPECT_EQ(destinationFiles(), QStringList({"Piece 12 - report.pdf", "Piece 13 - other.pdf", "other.pdf", "report.pdf"}));
    QFile earlier(copy(QStringLiteral("other.pdf")));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), keep);
}

// Guards against the prefix and suffix being put in the wrong places of a new name.
TEST_F(CopyNamesTest, PrefixAndSuffixFrameTheSourceName)
{
    Globals.prefixName = QStringLiteral("Exhibit ");
    Globals.postfixName = QStringLiteral(" signed");
    form.setNumberText(QStringLiteral("12"));

    run({addSource(QStringLiteral("report.pdf"), bodyPages(1))});

    EXPECT_EQ(destinationFiles(), QStringList({"Exhibit 12 - report signed.pdf"}));
}

// Guards against the first-to-last rename leaving the copy under its first name, beside the
// earlier copy, when the same drop is made twice: the second copy replaces the first.
TEST_F(CopyNamesTest, RenameReplacesTheCopyOfAnEarlierDrop)
{
    struct Case {
        QString typed;
        QString renamed;
    };
    for (const Case& c : {Case{"12", "Piece 12 to 14 - report.pdf"}, Case{"2.1", "Piece 2 - report.pdf"}}) {
        SCOPED_TRACE(c.typed.toStdString());
        const QString source = addSource(QStringLiteral("report.pdf"), bodyPages(3));
        numberEveryPage(c.typed);
        run({source});
        numberEveryPage(c.typed);
        form.setDataText(1, QStringLiteral("Second"));

        run({source});

        EXPECT_EQ(destinationFiles(), QStringList({c.renamed}));
        EXPECT_TRUE(pdfText(copy(c.renamed), 1).contains(QStringLiteral("Second")));
        EXPECT_EQ(form.resultText(), QStringLiteral("Pdf file(s) created : \n") + c.renamed);
        EXPECT_EQ(services.opened.last(), copy(c.renamed));
        QFile::remove(copy(c.renamed));
        form.setDataText(1, QString());
    }
}

// Guards against the rename replacing a source of the same drop that has not been read yet,
// or a link (and so reaching through it): the copy takes a numbered name instead.
TEST_F(CopyNamesTest, RenameNeverReplacesASourceOfTheDropOrALink)
{
    const QString outside = addSourceBytes(QStringLiteral("outside.txt"), "not a pdf", root.path());
    ASSERT_TRUE(QFile::link(outside, copy(QStringLiteral("Piece 12 to 14 - a.pdf"))));
    const QString later = addSource(QStringLiteral("Piece 15 to 17 - b.pdf"), bodyPages(1), destFolder);
    numberEveryPage(QStringLiteral("12"));

    run({addSource(QStringLiteral("a.pdf"), bodyPages(3)), addSource(QStringLiteral("b.pdf"), bodyPages(3)), later});

    EXPECT_EQ(form.resultText(), QStringLiteral("Pdf file(s) created : \nPiece 12 to 14 - a (2).pdf\n"
                                                "Piece 15 to 17 - b (2).pdf\nPiece 18 - Piece 15 to 17 - b.pdf"));
    EXPECT_TRUE(QFileInfo(copy(QStringLiteral("Piece 12 to 14 - a.pdf"))).isSymLink());
    EXPECT_EQ(pageCountOf(copy(QStringLiteral("Piece 12 to 14 - a (2).pdf"))), 3);
    EXPECT_EQ(pageCountOf(copy(QStringLiteral("Piece 15 to 17 - b (2).pdf"))), 3);
}

// Guards against a copy being written over a file of the same drop that lies in the
// destination folder (here before that file has been read).
TEST_F(CopyNamesTest, CopyIsNeverWrittenOverASourceOfTheDrop)
{
    form.setNumberText(QStringLiteral("1"));
    const QString original = addSource(QStringLiteral("a.pdf"), bodyPages(1), destFolder);
    const QString stamped = addSource(QStringLiteral("Piece 1 - a.pdf"), bodyPages(2), destFolder);

    run({original, stamped});

    EXPECT_EQ(form.resultText(), QStringLiteral("Pdf file(s) created : \nPiece 1 - a (2).pdf\nPiece 2 - Piece 1 - a.pdf"));
    EXPECT_EQ(pageCountOf(copy(QStringLiteral("Piece 1 - a (2).pdf"))), 1);
    EXPECT_EQ(pageCountOf(copy(QStringLiteral("Piece 2 - Piece 1 - a.pdf"))), 2);
}

// Guards against a copy written through a link of the destination folder into a file outside
// it: a link under the new name, and a dangling link under the source's own name.
TEST_F(CopyNamesTest, CopyIsNeverWrittenThroughALink)
{
    // Kept among the sources, whose bytes the fixture checks after the test.
    const QString outside = addSourceBytes(QStringLiteral("outside.txt"), "not a pdf", root.path());
    QFile victim(outside);
    ASSERT_TRUE(QFile::link(outside, copy(QStringLiteral("Piece 1 - a.pdf"))));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("created.pdf")), copy(QStringLiteral("b.pdf"))));
    form.setNumberText(QStringLiteral("1"));
    run({addSource(QStringLiteral("a.pdf"), bodyPages(1))});
    Globals.fl_change_nom = false;
    run({addSource(QStringLiteral("b.pdf"), bodyPages(1))});

    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), QByteArray("not a pdf"));
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("created.pdf"))));
    EXPECT_EQ(pageCountOf(copy(QStringLiteral("Piece 1 - a (2).pdf"))), 1);
    EXPECT_EQ(pageCountOf(copy(QStringLiteral("Piece 2 - b.pdf"))), 1);
}

// Guards against a "/" typed in the number sending the copy into another folder.
TEST_F(CopyNamesTest, SlashInTheNumberStaysInTheDestinationFolder)
{
    form.setNumberText(QStringLiteral("../1/2"));

    run({addSource(QStringLiteral("a.pdf"), bodyPages(1))});

    EXPECT_EQ(destinationFiles(), QStringList({"Piece ..-1-2 - a.pdf"}));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(form.resultText(), QStringLiteral("Pdf file(s) created : \nPiece ..-1-2 - a.pdf"));
}

// Guards against a copy that could not be written being opened, reported, or added to the list
// of pieces as an empty line, and against its number not moving on: the destination goes
// while the file is read (a damaged source, whose warning the user answers meanwhile).
TEST_F(CopyNamesTest, CopyThatCannotBeWrittenIsNotReported)
{
    Globals.list_pieces = QStringLiteral("Piece 1 - earlier\n");
    form.setNumberText(QStringLiteral("4"));
    const QString damaged = writePdfFixture(PdfFixture::BrokenXref, sourcesFolder);
    services.answer = [this](const RecordingUserServices::Prompt&) {
        QDir(destFolder).removeRecursively();
        return UserServices::PdfErrorAnswer::Continue;
    };

    run({damaged});

    ASSERT_FALSE(services.prompts.empty());
    EXPECT_TRUE(services.prompts.back().explanation.contains(QStringLiteral("Cannot write")));
    EXPECT_FALSE(QDir(destFolder).exists());
    EXPECT_TRUE(services.opened.isEmpty());
    EXPECT_EQ(form.resultText(), QStringLiteral("Pdf file(s) created : \n"));
    EXPECT_EQ(Globals.list_pieces, QStringLiteral("Piece 1 - earlier\n"));
    EXPECT_EQ(form.listText(), Globals.list_pieces);
    EXPECT_EQ(form.dataText(0), QStringLiteral("5"));
}

// A name that Qt's path functions could read otherwise than as a file of the destination: a
// resource path (":"), an absolute path ("/"), a home folder ("~"), a parent folder (".."), a
// line break, and names at and beyond the file system's 255 bytes.
struct HostileNameCase {
    const char* name;
    QString source;     // the source's file name
    QString prefix;
    bool keepNames;
    bool numberEveryPage;
    QString expected;   // the copy's name; empty: no copy, the error is reported
};

std::ostream& operator<<(std::ostream& out, const HostileNameCase& c)
{
    return out << c.name;
}

class HostileNameTest : public StampingFixture, public ::testing::WithParamInterface<HostileNameCase> {
protected:
    void SetUp() override
    {
        StampingFixture::SetUp();
        // A copy that escaped the destination would land here, beside the source.
        m_previousCurrent = QDir::currentPath();
        QDir::setCurrent(sourcesFolder);
    }
    void TearDown() override
    {
        QDir::setCurrent(m_previousCurrent);
        StampingFixture::TearDown();
    }

    // Every file under the temporary root, relative to it, sorted.
    QStringList filesUnderRoot() const
    {
        QStringList files;
        QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(root.path()).relativeFilePath(it.next());
        files.sort();
        return files;
    }

private:
    QString m_previousCurrent;
};

// Guards against a copy written anywhere but in the destination folder (over the source
// itself with names kept), and against a copy reported that is not there.
TEST_P(HostileNameTest, CopyLandsInTheDestinationOrTheErrorIsReported)
{
    const HostileNameCase& c = GetParam();
    Globals.prefixName = c.prefix;
    Globals.fl_change_nom = !c.keepNames;
    form.setNumberText(QStringLiteral("1"));
    if (c.numberEveryPage) {
        Globals.fl_allPages = true;
        Globals.fl_Increment = true;
    }
    const QString source = addSource(c.source, bodyPages(c.numberEveryPage ? 3 : 1));

    run({source});

    QStringList expectedFiles{QStringLiteral("sources/") + c.source};
    if (!c.expected.isEmpty())
        expectedFiles << QStringLiteral("copies/") + c.expected;
    expectedFiles.sort();
    EXPECT_EQ(filesUnderRoot(), expectedFiles);
    EXPECT_EQ(form.dataText(0), c.numberEveryPage ? QStringLiteral("4") : QStringLiteral("2"));
    if (c.expected.isEmpty()) {
        EXPECT_FALSE(services.prompts.empty());
        EXPECT_TRUE(services.opened.isEmpty());
        EXPECT_EQ(form.resultText(), QStringLiteral("Pdf file(s) created : \n"));
        EXPECT_EQ(Globals.list_pieces, QString());
        return;
    }
    EXPECT_TRUE(services.prompts.empty());
    EXPECT_EQ(services.opened, QStringList({copy(c.expected)}));
    EXPECT_EQ(form.resultText(), QStringLiteral("Pdf file(s) created : \n") + c.expected);
    EXPECT_EQ(pageCountOf(copy(c.expected)), c.numberEveryPage ? 3 : 1);
}

const QString Name255 = QString(251, u'n') + QStringLiteral(".pdf");
const QString Name245 = QString(241, u'n') + QStringLiteral(".pdf");
const QString Name246 = QString(242, u'n') + QStringLiteral(".pdf");

const HostileNameCase hostileNames[] = {
    {"ColonSourceKeptName", ":minutes.pdf", "Piece ", true, false, ":minutes.pdf"},
    {"ColonSourceNewName", ":minutes.pdf", "Piece ", false, false, "Piece 1 - :minutes.pdf"},
    {"ColonPrefix", "a.pdf", ":", false, false, ":1 - a.pdf"},
    {"ColonPrefixRenamed", "a.pdf", ":", false, true, ":1 to 3 - a.pdf"},
    {"SlashPrefix", "a.pdf", "/", false, false, "-1 - a.pdf"},
    {"SlashPrefixRenamed", "a.pdf", "/tmp/", false, true, "-tmp-1 to 3 - a.pdf"},
    {"TildeSourceKeptName", "~minutes.pdf", "Piece ", true, false, "~minutes.pdf"},
    {"TildePrefix", "a.pdf", "~/", false, false, "~-1 - a.pdf"},
    {"DotsSourceKeptName", "..minutes.pdf", "Piece ", true, false, "..minutes.pdf"},
    {"DotsPrefix", "a.pdf", "../", false, false, "..-1 - a.pdf"},
    {"LineBreakInTheSource", "two\nlines.pdf", "Piece ", false, false, "Piece 1 - two\nlines.pdf"},
    {"Source255BytesKeptName", Name255, "Piece ", true, false, Name255},
    {"Copy255Bytes", Name245, "Piece ", false, false, QStringLiteral("Piece 1 - ") + Name245},
    {"Copy256Bytes", Name246, "Piece ", false, false, QString()},
};

INSTANTIATE_TEST_SUITE_P(StampingJob, HostileNameTest, ::testing::ValuesIn(hostileNames),
                         [](const ::testing::TestParamInfo<HostileNameCase>& info) { return std::string(info.param.name); });

}  // namespace
