#include "core/globals.h"
#include "support/reader_view.h"
#include "support/stamping_fixture.h"

#include <QDir>

namespace {

class DropTest : public StampingFixture {};

// Guards against items that are not PDF files stopping the run, taking a number or a name, and
// against a ".PDF" in capitals being taken for another type.
TEST_F(DropTest, SkipsItemsThatAreNotPdfFilesSilently)
{
    form.setNumberText(QStringLiteral("3"));
    const QString notes = addSourceBytes(QStringLiteral("notes.txt"), "plain text");
    const QString folder = QDir(sourcesFolder).filePath(QStringLiteral("folder.pdf"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString upper = addSource(QStringLiteral("UPPER.PDF"), bodyPages(1));
    const QString lower = addSource(QStringLiteral("lower.pdf"), bodyPages(1));

    run({QString(), notes, folder, upper, QDir(sourcesFolder).filePath(QStringLiteral("missing.pdf")), lower});

    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(destinationFiles(), QStringList({"Piece 3 - UPPER.PDF", "Piece 4 - lower.pdf"}));
    EXPECT_EQ(form.resultText(), QStringLiteral("Pdf file(s) created : \nPiece 3 - UPPER.PDF\nPiece 4 - lower.pdf"));
    EXPECT_EQ(Globals.list_pieces, QStringLiteral("Piece 3 - UPPER\nPiece 4 - lower\n"));
    EXPECT_EQ(form.dataText(0), QStringLiteral("5"));
}

// Guards against a drop without a PDF adding anything but one empty line, or moving the number.
TEST_F(DropTest, DropWithoutPdfReportsNoNameAndAddsAnEmptyLine)
{
    Globals.list_pieces = QStringLiteral("Piece 1 - a\n");
    form.setNumberText(QStringLiteral("2"));

    run({addSourceBytes(QStringLiteral("notes.txt"), "plain text")});

    EXPECT_EQ(form.resultText(), QStringLiteral("Pdf file(s) created : \n"));
    EXPECT_EQ(Globals.list_pieces, QStringLiteral("Piece 1 - a\n\n"));
    EXPECT_EQ(form.listText(), Globals.list_pieces);
    EXPECT_EQ(form.dataText(0), QStringLiteral("2"));
    EXPECT_TRUE(destinationFiles().isEmpty());
}

// Guards against a failed import being reported, numbered or followed by further files, and
// against the copies made before it being lost.
TEST_F(DropTest, FailedImportEndsTheRunWithoutReport)
{
    Globals.list_pieces = QStringLiteral("Piece 1 - earlier\n");
    form.setResultText(QStringLiteral("before"));
    form.setListText(Globals.list_pieces);
    form.setNumberText(QStringLiteral("12"));
    const QString first = addSource(QStringLiteral("first.pdf"), bodyPages(1));
    const QString broken = addSourceBytes(QStringLiteral("broken.pdf"), "this is not a PDF file at all\n");
    const QString third = addSource(QStringLiteral("third.pdf"), bodyPages(1));

    run({first, broken, third});

    EXPECT_EQ(destinationFiles(), QStringList({"Piece 12 - first.pdf"}));
    EXPECT_EQ(firstTextLine(copy(QStringLiteral("Piece 12 - first.pdf")), 1), QStringLiteral("12"));
    EXPECT_EQ(services.opened, QStringList({copy(QStringLiteral("Piece 12 - first.pdf"))}));
    EXPECT_EQ(form.dataText(0), QStringLiteral("13"));
    EXPECT_EQ(form.resultText(), QStringLiteral("before"));
    EXPECT_EQ(Globals.list_pieces, QStringLiteral("Piece 1 - earlier\n"));
    EXPECT_EQ(form.listText(), Globals.list_pieces);
    EXPECT_TRUE(services.messages.isEmpty());
}

// Guards against the empty number field being written to, or the count carrying over from
// one drop to the next.
TEST_F(DropTest, EmptyNumberFieldStartsAtOneOnEveryDrop)
{
    Globals.type_Tampon = 2;
    const QString source = addSource(QStringLiteral("a.pdf"), bodyPages(1));

    run({source});
    run({source});

    EXPECT_EQ(form.dataText(0), QString());
    EXPECT_EQ(destinationFiles(), QStringList({"Piece 1 - a.pdf"}));
    EXPECT_EQ(firstTextLine(copy(QStringLiteral("Piece 1 - a.pdf")), 1), QStringLiteral("1"));
    EXPECT_EQ(Globals.list_pieces, QStringLiteral("Piece 1 - a\nPiece 1 - a\n"));
}

}  // namespace
