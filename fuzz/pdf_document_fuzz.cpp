// The PDF layer on a file a hostile sender could make: open, import, flatten the annotations,
// stamp the first page with text and a circle, and write the copy, as the stamping job does.
// Errors are answered "go on", so that every later step also runs on a damaged document.

#include "fuzz_input.h"

#include "engine/pdf/pdf_document.h"

#include <QFile>

#include <fontconfig/fontconfig.h>
#include <sanitizer/lsan_interface.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // fontconfig loads its configuration once per process and keeps part of it where
    // LeakSanitizer cannot see it: load it before any input, out of the leak check's sight.
    __lsan_disable();
    FcInit();
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString source = scratchFolder().filePath(QStringLiteral("source.pdf"));
    const QString copy = scratchFolder().filePath(QStringLiteral("copy.pdf"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        finding("the source cannot be written");
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();

    PdfDocument pdf;
    pdf.CreateNewPDF(copy);
    pdf.SetUseVisibleCoords(true);
    pdf.OpenImportFile(source, 0, QString());
    const int pageCount = pdf.ImportPDFFile(1, 1.0, 1.0);
    pdf.CloseImportFile();
    if (pageCount > 0) {
        // Flattening takes annotations from the pages and never adds any.
        const int annotations = pdf.GetAnnotCount();
        if (annotations > 0 && pdf.FlattenAnnots(0) && pdf.GetAnnotCount() > annotations)
            finding("flattening added annotations");
        pdf.EditPage(1);
        const int orientation = pdf.GetOrientation();
        if (orientation != 0)
            pdf.SetOrientationEx(orientation);
        const double top = pdf.GetPageHeight() - 25;
        pdf.SetFont(QStringLiteral("Arial"), 0, 12, true, 2);
        pdf.SetFillColor(PdfDocument::RGB(200, 0, 0));
        pdf.SetStrokeColor(PdfDocument::RGB(200, 0, 0));
        pdf.SetLineWidth(1);
        pdf.WriteAngleText(QStringLiteral("Pièce 12"), 15, pdf.GetPageWidth() / 2, top, 0, 0);
        pdf.DrawCircle(pdf.GetPageWidth() / 2, top, 20 + pdf.GetTextWidth(QStringLiteral("12")), PdfDocument::Stroke);
        pdf.EndPage();
    }
    pdf.CloseFile();
    QFile::remove(copy);
    return 0;
}
