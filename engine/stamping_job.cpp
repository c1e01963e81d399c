#include "engine/stamping_job.h"

#include "core/globals.h"
#include "core/translation.h"
#include "engine/block_stamp.h"
#include "engine/copy_names.h"
#include "engine/document_numbering.h"
#include "engine/document_type.h"
#include "engine/output_names.h"
#include "engine/page_list.h"
#include "engine/prompting_pdf_document.h"
#include "engine/ring_stamp.h"
#include "engine/stamp_drawing.h"
#include "engine/stamp_form.h"
#include "engine/stamp_vocabulary.h"
#include "engine/stamped_document.h"
#include "engine/user_services.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString LineEnd = QStringLiteral("\n");

// The import takes every object of the source: the flags 0x0FFFFFFE and 0x80000000 together,
// as a signed 32-bit value.
constexpr std::int32_t ImportFlags = static_cast<std::int32_t>(0x8FFFFFFEu);

const QString MakerLine = QStringLiteral("Ombrelo 2.50, digital stamp for pdf files");

// The first size field that reads as 0 where a size is needed: the number's size always, a
// line's size when the line holds text (lines 1 to 6 for the block stamp, 1 to 4 for the
// ring). -1 when every needed size is usable.
int firstNullSizeField(const StampForm& form)
{
    if (fieldSize(form, 0) == 0)
        return 0;
    const int lastLine = currentStampType() == StampType::Block ? LineCount : RingLineCount;
    for (int i = 1; i <= lastLine; ++i) {
        if (!form.dataText(i).isEmpty() && fieldSize(form, i) == 0)
            return i;
    }
    return -1;
}

// One run of the job over the items of a drop, after the checks: the numbering that goes on
// from one document to the next and the names of the copies made.
class StampingRun {
public:
    StampingRun(StampForm& form, UserServices& services, const QStringList& droppedFiles);

    // Stamps every PDF of the drop in order. False when an import failed, which ends the run
    // at once and leaves the rest of the drop untouched.
    bool stampAll();
    const QString& namesMade() const { return m_namesMade; }
    // Whether the drop held a PDF file, whether or not a copy of it could be written.
    bool hadPdf() const { return m_hadPdf; }

private:
    bool stampFile(const QString& source);
    void stampPages(PdfDocument& pdf, int pagesWalked, int pageCount, std::uint32_t colour);
    void finishDocument(int pagesWalked, const QString& copyName);
    bool numberedOneByOne() const;
    bool nextCountsSecondMember(int pagesWalked) const;

    StampForm& m_form;
    UserServices& m_services;
    const QStringList& m_droppedFiles;
    // The files no copy may be written over: the drop's sources and the copies made so far.
    QStringList m_protectedFiles;
    const QString m_destFolder;
    const bool m_onlyListedPages;
    const PageList m_pageList;
    QString m_pageNumber;
    QString m_lastStamped;
    QString m_namesMade;
    bool m_hadPdf = false;
};

StampingRun::StampingRun(StampForm& form, UserServices& services, const QStringList& droppedFiles)
    : m_form(form)
    , m_services(services)
    , m_droppedFiles(droppedFiles)
    , m_protectedFiles(droppedFiles)
    , m_destFolder(destinationFolderPath(Globals.dest_folder))
    , m_onlyListedPages(form.onlyPagesTicked())
    , m_pageList(form.pageListText())
    , m_pageNumber(form.dataText(0).isEmpty() ? QStringLiteral("1") : form.dataText(0))
    , m_lastStamped(m_pageNumber)
{
}

bool StampingRun::stampAll()
{
    for (const QString& item : m_droppedFiles) {
        if (!isFileOfType(item, PdfTypeName))
            continue;
        m_hadPdf = true;
        if (!stampFile(item))
            return false;
    }
    return true;
}

// "Numbered one by one": the page list, or every page with incrementing.
bool StampingRun::numberedOneByOne() const
{
    return m_form.onlyPagesTicked() || (Globals.fl_allPages && Globals.fl_Increment);
}

// Globals.option_Inc: 0 counts the first member, 2 the second, 1 ("Automatic") the first after
// a composed number was counted up page by page over several pages, the second otherwise.
bool StampingRun::nextCountsSecondMember(int pagesWalked) const
{
    switch (Globals.option_Inc) {
    case 0:
        return false;
    case 1:
        return !(Globals.fl_deci && pagesWalked > 1 && numberedOneByOne());
    default:
        return true;
    }
}

bool StampingRun::stampFile(const QString& source)
{
    // A new document object for every file, so that "Ignore warnings" holds for this file only.
    PromptingPdfDocument pdf(m_services);
    const QString sourceName = QFileInfo(source).fileName();
    QString copyName = copyNameFor(source, m_pageNumber, m_destFolder, m_protectedFiles);
    const QString copyPath = childPath(m_destFolder, copyName);
    if (copyPath.isEmpty()) {
        pdf.Event_Error(PdfDocument::CannotWrite,
                        QStringLiteral("Cannot write into %1: \"%2\" is no file name there")
                            .arg(QDir::toNativeSeparators(m_destFolder), copyName),
                        0);
        finishDocument(1, QString());
        return true;
    }

    pdf.CreateNewPDF(copyPath);
    pdf.SetDocInfo(PdfDocument::Producer, QStringLiteral("Ombrelo"));
    pdf.SetDocInfo(PdfDocument::Creator, MakerLine);
    pdf.SetUseVisibleCoords(true);
    pdf.SetImportFlags(ImportFlags);
    pdf.OpenImportFile(source, 0, QString());
    const int pageCount = pdf.ImportPDFFile(1, 1.0, 1.0);
    pdf.CloseImportFile();
    if (pageCount < 0)
        return false;

    const std::uint32_t colour = pdfColour(stampColourOf(Globals.NBCouleur));
    const int pagesWalked = !Globals.fl_allPages && !m_onlyListedPages ? 1 : pageCount;
    if (pdf.GetAnnotCount() > 0)
        pdf.FlattenAnnots(0);
    stampPages(pdf, pagesWalked, pageCount, colour);

    // A copy that could not be written is neither renamed, opened nor reported: its name would
    // name no file.
    if (!pdf.CloseFile()) {
        finishDocument(pagesWalked, QString());
        return true;
    }
    if (Globals.fl_change_nom && pagesWalked > 1 && numberedOneByOne())
        copyName = renameCopy(m_destFolder, copyName, firstToLastName(sourceName, copyName, m_pageNumber, m_lastStamped),
                              m_protectedFiles);
    m_services.openInDefaultViewer(childPath(m_destFolder, copyName));
    finishDocument(pagesWalked, copyName);
    return true;
}

// The number for the next document, written back to a number field that holds one, and the
// copy's name among the names made (none for a copy that could not be written).
void StampingRun::finishDocument(int pagesWalked, const QString& copyName)
{
    m_pageNumber = Incremente(m_lastStamped, nextCountsSecondMember(pagesWalked));
    if (!m_form.dataText(0).isEmpty()) {
        m_form.setNumberText(m_pageNumber);
        noteTypedNumber(m_pageNumber);  // as if the user had typed it
    }
    if (copyName.isEmpty())
        return;
    m_namesMade = m_namesMade.isEmpty() ? copyName : m_namesMade + LineEnd + copyName;
    m_protectedFiles << childPath(m_destFolder, copyName);
}

void StampingRun::stampPages(PdfDocument& pdf, int pagesWalked, int pageCount, std::uint32_t colour)
{
    // A document without pages has no first page to stamp.
    const int lastPage = qMin(pagesWalked, pageCount);
    const StampedDocument document(m_form, colour, pagesWalked, pageCount);
    for (int i = 1; i <= lastPage; ++i) {
        if (m_onlyListedPages && !m_pageList.contains(i))
            continue;
        pdf.EditPage(i);
        const int orientation = pdf.GetOrientation();
        if (orientation != 0)
            pdf.SetOrientationEx(orientation);

        StampedPage page;
        page.number = m_pageNumber;
        page.index = i;
        page.top = pdf.GetPageHeight() - PageMargin - Globals.delta_Y;
        if (currentStampType() == StampType::Block)
            drawBlockStamp(pdf, document, page);
        else
            drawRingStamp(pdf, document, page);

        m_lastStamped = m_pageNumber;
        if (Globals.fl_allPages && Globals.fl_Increment)
            m_pageNumber = Incremente(m_pageNumber, true);
        if (m_onlyListedPages)
            m_pageNumber = Incremente(m_pageNumber, true);
        pdf.EndPage();
    }
}

}  // namespace

void do_Number_pdf_file(const QStringList& droppedFiles, StampForm& form, UserServices& services)
{
    if (Globals.dest_folder.isEmpty()) {
        Globals.dest_folder = services.chooseDestinationFolder();
        if (Globals.dest_folder.isEmpty()) {
            services.showMessage(Translation::dc_select_folder());
            return;
        }
    }

    const int nullSize = firstNullSizeField(form);
    if (nullSize >= 0) {
        services.showMessage(Translation::dc_null_Size());
        form.selectSizeField(nullSize);
        return;
    }

    if (form.onlyPagesTicked() && form.pageListText().split(u'>').size() > 1)
        form.setPageListText(expandPageList(form.pageListText()));

    // The counting follows the separator of the number in the field, as typed.
    noteTypedNumber(form.dataText(0));
    StampingRun run(form, services, droppedFiles);
    if (!run.stampAll())
        return;  // a failed import: no report, the list of pieces stays as it was

    form.setResultText(Translation::dc_msg_pdfFilesCreated() + LineEnd + run.namesMade());
    form.refreshPreview();
    // One line per copy made; a drop without any PDF adds an empty line, while copies that
    // could not be written add none.
    if (!run.namesMade().isEmpty() || !run.hadPdf())
        Globals.list_pieces += ListWOpdf(run.namesMade()) + LineEnd;
    form.setListText(Globals.list_pieces);
}
