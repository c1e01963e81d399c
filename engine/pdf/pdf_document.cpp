#include "engine/pdf/pdf_document.h"

#include "engine/pdf/annotations/annotation_flattening.h"
#include "engine/pdf/background_release.h"
#include "engine/pdf/page_tree_depth.h"
#include "engine/pdf/pdf_document_impl.h"
#include "engine/pdf/source/source_input.h"
#include "engine/pdf/update/device_pipeline.h"
#include "engine/pdf/update/trailer_id.h"

#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFSystemError.hh>
#include <qpdf/QPDFWriter.hh>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cerrno>

namespace {

// The /Info keys of the DocInfo codes, in code order.
constexpr std::array<const char*, 6> infoKeys {"/Author", "/Creator", "/Keywords", "/Producer", "/Subject", "/Title"};

bool isSameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    return first.exists() && second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// An error or warning as Event_Error receives it: a number and a message.
struct PdfProblem {
    int number = 0;
    QString message;
};

// qpdf's exceptions and warnings (QPDFExc) keep qpdf's error code and message; a system error
// of qpdf's becomes qpdf_e_system, any other exception qpdf_e_internal.
PdfProblem problemOf(const std::exception& error)
{
    PdfProblem problem {qpdf_e_internal, QString::fromUtf8(error.what())};
    if (const auto* qpdfError = dynamic_cast<const QPDFExc*>(&error))
        problem.number = qpdfError->getErrorCode();
    else if (dynamic_cast<const QPDFSystemError*>(&error))
        problem.number = qpdf_e_system;
    return problem;
}

} // namespace

PdfDocument::Impl::Impl(PdfDocument& document)
    : owner(&document)
{
}

void PdfDocument::Impl::reset()
{
    *this = Impl(*owner);
}

bool PdfDocument::Impl::report(int number, const QString& message, bool warning)
{
    if (abandoned)
        return false;
    if (owner->Event_Error(number, message, warning ? WarningFlag : 0) == -1)
        abandoned = true;
    return !abandoned;
}

bool PdfDocument::Impl::run(QPDF& from, const std::function<void()>& step)
{
    std::optional<PdfProblem> error;
    try {
        step();
    } catch (const std::exception& exception) {
        error = problemOf(exception);
    }
    const std::vector<QPDFExc> warnings = from.getWarnings();
    // qpdf reads the source through the held handle: damage it meets in a source written over
    // since it was read is the change's doing, and nothing more can be copied from it.
    if (!warnings.empty() && sourceFile && !sourceFile->isUnchanged()) {
        report(qpdf_e_system, problemOf(sourceChangedError(*sourceFile)).message);
        abandoned = true;
        return false;
    }
    if (!warnings.empty()) {
        warned = true;
        try {
            writeWhole();
        } catch (const std::exception& exception) {
            error = error ? error : problemOf(exception);
        }
    }
    if (error) {
        // The repairs that qpdf tried before it gave up explain the error: one report says all.
        QStringList attempts;
        for (const QPDFExc& warning : warnings)
            attempts.append(QString::fromStdString(warning.getMessageDetail()));
        if (!attempts.isEmpty())
            error->message += " (after: " + attempts.join("; ") + ")";
        report(error->number, error->message);
        return false;
    }
    for (const QPDFExc& warning : warnings) {
        const PdfProblem problem = problemOf(warning);
        if (!report(problem.number, problem.message, true))
            return false;
    }
    return !abandoned;
}

void PdfDocument::Impl::writeWhole()
{
    if (objects)
        objects->rewriteWhole();
}

bool PdfDocument::Impl::hasDocument()
{
    if (abandoned)
        return false;
    if (!pdf) {
        report(NoDocument, "There is no document: CreateNewPDF starts one.");
        return false;
    }
    return true;
}

PdfDocument::PdfDocument()
    : m_impl(std::make_unique<Impl>(*this))
{
}

PdfDocument::~PdfDocument() = default;

std::uint32_t PdfDocument::RGB(int red, int green, int blue)
{
    return (std::uint32_t(red & 0xFF) << 16) | (std::uint32_t(green & 0xFF) << 8) | std::uint32_t(blue & 0xFF);
}

int PdfDocument::Event_Error(int, const QString&, int)
{
    return 0;
}

bool PdfDocument::CreateNewPDF(const QString& outputPath)
{
    Impl& d = *m_impl;
    d.reset();
    if (outputPath.isEmpty()) {
        d.report(CannotWrite, "CreateNewPDF needs the path of the file to write.");
        return false;
    }
    d.outputPath = outputPath;
    d.pdf = std::make_unique<QPDF>();
    d.pdf->setSuppressWarnings(true);
    d.objects = std::make_unique<PdfObjects>(*d.pdf);
    return d.run(*d.pdf, [&d] { d.pdf->emptyPDF(); });
}

bool PdfDocument::SetDocInfo(int dInfo, const QString& text)
{
    Impl& d = *m_impl;
    if (!d.hasDocument())
        return false;
    if (dInfo < 0 || dInfo >= int(infoKeys.size())) {
        d.report(InvalidArgument, QString("SetDocInfo: %1 is not a document-information code.").arg(dInfo));
        return false;
    }
    d.docInfo[dInfo] = text;
    return true;
}

bool PdfDocument::SetUseVisibleCoords(bool visible)
{
    Impl& d = *m_impl;
    if (!d.hasDocument())
        return false;
    d.visibleCoords = visible;
    return true;
}

int PdfDocument::SetImportFlags(std::int32_t flags)
{
    Impl& d = *m_impl;
    const std::int32_t previous = d.importFlags;
    d.importFlags = flags;
    return previous;
}

bool PdfDocument::OpenImportFile(const QString& path, int, const QString& password)
{
    Impl& d = *m_impl;
    if (!d.hasDocument())
        return false;
    d.source.reset();
    d.referenceCount.reset();
    d.sourceStage = Impl::Stage::Failed;
    if (isSameFile(path, d.outputPath)) {
        d.report(SourceIsOutput, QString("%1 is the file that the copy is to be written to.").arg(nativePath(path)));
        return false;
    }
    // The file is held open first and qpdf reads it through that handle, so that what qpdf
    // reads and the bytes an appended update continues are those of one file.
    auto sourceFile = std::make_shared<SourceFile>(path);
    if (!sourceFile->open()) {
        d.report(qpdf_e_system, QString("%1: %2").arg(nativePath(path), sourceFile->errorString()));
        return false;
    }
    // The count of its references reads the bytes meanwhile, for the decision at the import.
    auto referenceCount = std::make_unique<ReferenceCount>(sourceFile);
    auto source = std::make_unique<QPDF>();
    source->setSuppressWarnings(true);
    const QByteArray passwordBytes = password.toUtf8();
    const auto input = std::make_shared<SourceInput>(sourceFile);
    if (!d.run(*source, [&] { source->processInputSource(input, passwordBytes.constData()); }))
        return false;
    d.source = std::move(source);
    d.sourceFile = std::move(sourceFile);
    d.referenceCount = std::move(referenceCount);
    d.sourceStage = Impl::Stage::Open;
    return true;
}

// The loaded source becomes the document: its pages, annotations, outlines and the rest of
// its catalog stay as they are, and the objects nobody changes are written as they were read.
int PdfDocument::ImportPDFFile(int, double, double)
{
    Impl& d = *m_impl;
    if (!d.hasDocument() || d.sourceStage == Impl::Stage::Failed)
        return -1;
    if (d.imported) {
        d.report(SecondImport, "The document already holds the pages of a source file.");
        return -1;
    }
    if (d.sourceStage == Impl::Stage::None) {
        d.report(NoImportFile, "There is no source file open: OpenImportFile opens one.");
        return -1;
    }
    QPDF& source = *d.source;
    int pageCount = 0;
    int depth = 0;
    // qpdf walks the page tree recursively: a tree too deep for the stack is refused first.
    // Inherited attributes stay where they are: the pages read them through the tree, and only
    // the pages stamped change.
    const bool read = d.run(source, [&] {
        depth = pageTreeDepth(source);
        if (depth > maxPageTreeDepth)
            return;
        pageCount = int(source.getAllPages().size());
        repairTrailerId(source, d.outputPath.toStdString());
    });
    if (read && depth > maxPageTreeDepth) {
        d.report(PageTreeTooDeep,
            QString("The source's page tree is nested more than %1 levels deep: the file is damaged "
                    "and cannot be copied.").arg(maxPageTreeDepth));
    } else if (read && pageCount == 0) {
        d.report(NoPages, "The source file has no page.");
    }
    if (!read || pageCount == 0) {
        d.source.reset();
        d.referenceCount.reset();
        d.sourceStage = Impl::Stage::Failed;
        return -1;
    }
    // Fonts were at most measured so far, never placed on the empty document's pages.
    d.pdf = std::move(d.source);
    d.sourceStage = Impl::Stage::None;
    d.imported = true;
    // The one place where the way of writing is decided: a source that qpdf read without a
    // warning and that can take an appended update gets one.
    std::optional<UpdateBase> base;
    const bool decided = d.warned || d.run(*d.pdf, [&] { base = updateBaseOf(*d.sourceFile, *d.pdf, *d.referenceCount); });
    d.referenceCount.reset();
    if (!decided)
        return -1;
    if (d.warned)
        base.reset();
    d.objects = base ? std::make_unique<PdfObjects>(*d.pdf, *base) : std::make_unique<PdfObjects>(*d.pdf);
    return pageCount;
}

bool PdfDocument::CloseImportFile()
{
    Impl& d = *m_impl;
    d.source.reset();
    d.referenceCount.reset();
    d.sourceStage = Impl::Stage::None;
    return d.hasDocument();
}

// The entries of the pages' /Annots, counted without reading the annotations themselves.
int PdfDocument::GetAnnotCount()
{
    Impl& d = *m_impl;
    if (!d.hasDocument())
        return -1;
    int count = 0;
    const bool counted = d.run(*d.pdf, [&d, &count] {
        for (const QPDFObjectHandle& page : d.pdf->getAllPages()) {
            QPDFObjectHandle annotations = QPDFObjectHandle(page).getKey("/Annots");
            if (annotations.isArray())
                count += annotations.getArrayNItems();
        }
    });
    return counted ? count : -1;
}

bool PdfDocument::FlattenAnnots(int)
{
    Impl& d = *m_impl;
    if (!d.hasDocument())
        return false;
    QPDF& pdf = *d.pdf;
    AnnotationFlattening flattening(*d.objects, d.sourceFile.get());
    if (!d.run(pdf, [&flattening] { flattening.decide(); }))
        return false;
    // Nothing to merge: the pages, their annotations and the form stay exactly as they are.
    if (flattening.pageCount() == 0)
        return true;
    if (!d.run(pdf, [&flattening] { flattening.generateAppearances(); }))
        return false;
    for (std::size_t index = 0; index < flattening.pageCount(); ++index) {
        // The appearances are drawn after the page's content: state that the content leaves
        // open must not move them.
        QPDFPageObjectHelper page(flattening.page(index));
        const std::optional<std::string> closing = d.isolatePage(page);
        if (!closing || !d.run(pdf, [&] { flattening.merge(index, *closing); }))
            return false;
    }
    return d.run(pdf, [&flattening] { flattening.finish(); });
}

bool PdfDocument::CloseFile()
{
    Impl& d = *m_impl;
    if (d.pageStage != Impl::Stage::None)
        EndPage();
    const bool written = d.hasDocument() && d.writeDocument();
    releaseInBackground(std::make_shared<Impl>(std::move(d)));
    d.reset();
    return written;
}

bool PdfDocument::Impl::writeDocument()
{
    for (std::size_t font = 0; font < fonts.size(); ++font) {
        bool embedded = false;
        if (!run(*pdf, [&] { embedded = fonts[font]->finish(*objects); }))
            return false;
        if (!embedded
            && !report(FontNotEmbedded,
                QString("The font for \"%1\" could not be embedded; the text uses it unembedded.").arg(fontFamilies[font])))
            return false;
    }
    const bool informationSet = run(*pdf, [this] {
        QPDFObjectHandle trailer = pdf->getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary() && !docInfo.empty()) {
            info = objects->add(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        if (!docInfo.empty())
            objects->changed(info);
        for (const auto& [code, text] : docInfo)
            info.replaceKey(infoKeys[std::size_t(code)], QPDFObjectHandle::newUnicodeString(text.toStdString()));
    });
    if (!informationSet)
        return false;
    const bool appending = appendsUpdate();

    // QSaveFile writes beside the output and renames into place at commit; uncommitted, its
    // temporary file is removed.
    QSaveFile file(outputPath);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        report(CannotWrite, QString("Cannot write %1: %2").arg(nativePath(outputPath), writeFailureReason(errno, file.errorString())));
        return false;
    }
    DevicePipeline output(file);
    const bool written = run(*pdf, [&] {
        if (appending) {
            writeAppendedUpdate(*objects, output);
        } else {
            QPDFWriter writer(*pdf);
            writer.setOutputPipeline(&output);
            writer.setPreserveEncryption(false);
            writer.setCompressStreams(true);  // as qpdf copies: the source's uncompressed streams are compressed
            writer.write();
        }
        output.throwIfFailed();
        // qpdf reads the source's objects as it writes them: a source written over meanwhile
        // may have given other bytes than those read before.
        if (sourceFile && !sourceFile->isUnchanged())
            throw sourceChangedError(*sourceFile);
    });
    if (!written)
        return false;
    errno = 0;
    if (!file.commit()) {
        report(CannotWrite, QString("Cannot write %1: %2").arg(nativePath(outputPath), writeFailureReason(errno, file.errorString())));
        return false;
    }
    return true;
}
