#include "main_window_fixture.h"

#include "core/globals.h"
#include "core/translation.h"
#include "support/file_digest.h"
#include "support/pdf_fixtures.h"
#include "support/poppler_tools.h"
#include "ui/dialogs/window_list.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class Window1DropTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        open();
        modals.clear();
    }

    // A two-page PDF named name in the source folder.
    QString sourcePdf(const QString& name)
    {
        const QString path = QDir(sources.path()).filePath(name);
        EXPECT_TRUE(QFile::rename(writePdfFixture(PdfFixture::Plain, sources.path()), path));
        return path;
    }

    QString sourceText(const QString& name)
    {
        const QString path = QDir(sources.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a PDF");
        return path;
    }

    // Drags the files over the window and drops them; false when the window refused the drag.
    bool drop(const QStringList& files)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls.append(QUrl::fromLocalFile(file));
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(300, 400), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(300, 400), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &dropped);
        return true;
    }

    QStringList copiesMade() const { return QDir(destination.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir sources;
    QTemporaryDir destination;
};

// Guards against a drop that loses a PDF, stamps a file that is not one, numbers the copies
// wrongly, touches the sources or leaves the result unreported.
TEST_F(Window1DropTest, DropStampsEveryPdfAndSkipsTheRest)
{
    Globals.dest_folder = destination.path();
    window().DataTF(0)->setText("12");
    window().DataTF(1)->setText("ME & OTHERS LLP");
    const QString first = sourcePdf("a.pdf");
    const QString notPdf = sourceText("notes.txt");
    const QString second = sourcePdf("b.pdf");
    const QByteArray firstBefore = fileDigest(first);

    ASSERT_TRUE(drop({first, notPdf, second}));

    EXPECT_EQ(copiesMade(), (QStringList{"Piece 12 - a.pdf", "Piece 13 - b.pdf"}));
    EXPECT_EQ(openedInViewer, (QStringList{QDir(destination.path()).filePath("Piece 12 - a.pdf"),
                                           QDir(destination.path()).filePath("Piece 13 - b.pdf")}));
    EXPECT_EQ(controls().Label10->text(), "Pdf file(s) created : \nPiece 12 - a.pdf\nPiece 13 - b.pdf");
    EXPECT_EQ(window().DataTF(0)->text(), "14");
    EXPECT_EQ(Globals.list_pieces, "Piece 12 - a\nPiece 13 - b\n");
    EXPECT_EQ(qobject_cast<Window_list*>(Globals.mWindow_List.data())->TextArea1()->toPlainText(),
              "Piece 12 - a\nPiece 13 - b\n");
    EXPECT_EQ(fileDigest(first), firstBefore);
    const QString stampedText = pdfText(QDir(destination.path()).filePath("Piece 13 - b.pdf"), 1);
    EXPECT_TRUE(stampedText.contains("13")) << stampedText.toStdString();
    EXPECT_TRUE(stampedText.contains("ME & OTHERS LLP")) << stampedText.toStdString();
    EXPECT_TRUE(modals.messages().isEmpty());
}

// Guards against a drag of files that are not PDF documents being accepted.
TEST_F(Window1DropTest, DragWithoutPdfIsRefused)
{
    EXPECT_FALSE(drop({sourceText("notes.txt")}));
}

// Guards against File > Open stamping anything but the one file picked.
TEST_F(Window1DropTest, FileOpenStampsTheFilePicked)
{
    Globals.dest_folder = destination.path();
    sourcePdf("a.pdf");
    fileAnswers = {sourcePdf("b.pdf")};
    window().menuBar()->findChild<QAction*>("FileOpen")->trigger();
    EXPECT_EQ(copiesMade(), QStringList{"Piece 1 - b.pdf"});
    EXPECT_TRUE(window().DataTF(0)->text().isEmpty()) << "an empty number field stays empty";
}

// Guards against a drop without destination that writes somewhere, or goes on after a cancel.
TEST_F(Window1DropTest, DropWithoutDestinationAsksForOne)
{
    Globals.dest_folder.clear();
    ASSERT_TRUE(drop({sourcePdf("a.pdf")}));
    EXPECT_EQ(folderStarts.size(), 1);
    EXPECT_EQ(modals.messages(), QStringList{Translation::dc_select_folder()});
    EXPECT_TRUE(copiesMade().isEmpty());
    EXPECT_EQ(controls().Label10->text(), Translation::dc_instructions());
}

// Guards against a cancelled chooser keeping the destination chosen before.
TEST_F(Window1DropTest, CancellingTheChooserDropsTheDestination)
{
    folderAnswers = {destination.path()};
    window().do_choose_Folder();
    EXPECT_EQ(Globals.dest_folder, destination.path());
    EXPECT_EQ(controls().Dest_Label->text(), QDir(destination.path()).dirName());

    folderAnswers.clear();
    window().do_choose_Folder();
    EXPECT_TRUE(Globals.dest_folder.isEmpty());
    EXPECT_EQ(controls().Dest_Label->text(), Translation::dc_select_folder());
    EXPECT_TRUE(modals.messages().isEmpty());
}

// Guards against a chooser that opens in the program's current folder when no destination is
// set, rather than in the home folder, or elsewhere than the destination when one is.
TEST_F(Window1DropTest, TheChooserOpensAtTheDestinationElseAtHome)
{
    Globals.dest_folder.clear();
    folderAnswers = {destination.path()};
    window().do_choose_Folder();
    window().do_choose_Folder();
    EXPECT_EQ(folderStarts, (QStringList{QDir::cleanPath(home.path()), destination.path()}));
}

// Guards against an unwritable choice accepted as the destination, or the chooser giving up
// after it instead of asking again.
TEST_F(Window1DropTest, UnwritableChoiceAsksAgain)
{
    const QString notAFolder = QDir(destination.path()).filePath("a file");
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    folderAnswers = {notAFolder, QDir(destination.path()).filePath("gone"), destination.path()};
    window().do_choose_Folder();
    EXPECT_EQ(folderStarts.size(), 3);
    EXPECT_EQ(modals.messages(), QStringList(2, Translation::dc_chooseAnotherFolder()));
    EXPECT_EQ(Globals.dest_folder, destination.path());
}

// Guards against the Destination button and File > Open doing anything when their dialogs are
// cancelled.
TEST_F(Window1DropTest, CancelledDialogsChangeNothing)
{
    Globals.dest_folder = destination.path();
    window().DataTF(0)->setText("7");
    window().menuBar()->findChild<QAction*>("FileOpen")->trigger();
    EXPECT_EQ(window().DataTF(0)->text(), "7");
    EXPECT_EQ(controls().Label10->text(), Translation::dc_instructions());
    EXPECT_TRUE(Globals.list_pieces.isEmpty());
    EXPECT_TRUE(openedInViewer.isEmpty());
}

}  // namespace
