#include "core/globals.h"
#include "support/reader_view.h"
#include "support/stamping_fixture.h"

#include <QDir>
#include <QFile>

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

// Guards against the first-to-last rename destroying a file that already has the new name, or
// reporting a name that is not on disk: the copy keeps the name it was written under.
TEST_F(CopyNamesTest, RenameKeepsTheWrittenNameWhenTheNewNameIsTaken)
{
    struct Case {
        QString typed;
        QString taken;
        QString kept;
    };
    for (const Case& c : {Case{"12", "Piece 12 to 14 - report.pdf", "Piece 12 - report.pdf"},
                          Case{"2.1", "Piece 2 - report.pdf", "Piece 2.1 - report.pdf"}}) {
        SCOPED_TRACE(c.typed.toStdString());
        const QByteArray keep("a file the user keeps");
        putInDestination(c.taken, keep);
        numberEveryPage(c.typed);

        run({addSource(QStringLiteral("report.pdf"), bodyPages(3))});

        QStringList both{c.taken, c.kept};
        both.sort();
        EXPECT_EQ(destinationFiles(), both);
        QFile taken(copy(c.taken));
        ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
        EXPECT_EQ(taken.readAll(), keep);
        EXPECT_EQ(form.resultText(), QStringLiteral("Pdf file(s) created : \n") + c.kept);
        EXPECT_EQ(services.opened.last(), copy(c.kept));
        QFile::remove(copy(c.taken));
        QFile::remove(copy(c.kept));
    }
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

// Guards against a copy that could not be written being opened or reported as made.
TEST_F(CopyNamesTest, CopyThatCannotBeWrittenIsNotReported)
{
    Globals.dest_folder = QDir(destFolder).filePath(QStringLiteral("gone"));
    form.setNumberText(QStringLiteral("4"));

    run({addSource(QStringLiteral("a.pdf"), bodyPages(1))});

    EXPECT_FALSE(QDir(Globals.dest_folder).exists());
    EXPECT_TRUE(services.opened.isEmpty());
    EXPECT_EQ(form.resultText(), QStringLiteral("Pdf file(s) created : \n"));
    EXPECT_FALSE(services.prompts.empty());
    EXPECT_EQ(form.dataText(0), QStringLiteral("5"));
}

}  // namespace
