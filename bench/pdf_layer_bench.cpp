// Stamps every page of a PDF through PdfDocument alone: a circle, a 3-character number and
// two lines of text at an angle, then writes the copy. Timed by bench/run-pdf-layer-bench.
//   pdf-layer-bench SOURCE.pdf OUTPUT.pdf
#include "engine/pdf/pdf_document.h"
#include "engine/stamp_drawing.h"
#include "engine/stamp_vocabulary.h"

#include <QString>

#include <cstdint>
#include <cstdio>

namespace {

// Reports the layer's errors and warnings on stderr and lets it go on, as the job does.
class BenchDocument : public PdfDocument {
protected:
    int Event_Error(int errorNumber, const QString& message, int errorType) override
    {
        std::fprintf(stderr, "%d (type %#x): %s\n", errorNumber, errorType, qPrintable(message));
        return 0;
    }
};

void stampPage(PdfDocument& document, int page)
{
    const int orientation = document.GetOrientation();
    if (orientation != 0)
        document.SetOrientationEx(orientation);
    const double centreX = document.GetPageWidth() / 2;
    const double centreY = document.GetPageHeight() - PageMargin - 30;
    const QString number = QString("%1").arg(page % 1000, 3, 10, QChar('0'));
    const std::uint32_t ink = pdfColour(stampColourOf(ColourCode::Red));

    document.SetStrokeColor(ink);
    document.SetFillColor(pdfColour(White));
    document.SetLineWidth(1);
    document.DrawCircle(centreX, centreY, 30, PdfDocument::FillStroke);

    document.SetFillColor(ink);
    document.SetFont("Arial", 0, 20, true, 2);
    document.WriteAngleText(number, 0, centreX - document.GetTextWidth(number) / 2, centreY - 7, 0, 0);
    document.SetFont("Arial", 0, 10, true, 2);
    document.WriteAngleText("Exhibit produced by the claimant", 15, centreX + 40, centreY - 10, 0, 0);
    document.WriteAngleText("Court of Appeal, 2nd chamber", 15, centreX + 43, centreY - 23, 0, 0);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE.pdf OUTPUT.pdf\n", argv[0]);
        return 2;
    }
    BenchDocument document;
    document.CreateNewPDF(QString::fromLocal8Bit(argv[2]));
    document.SetUseVisibleCoords(true);
    if (!document.OpenImportFile(QString::fromLocal8Bit(argv[1]), 0, ""))
        return 1;
    const int pages = document.ImportPDFFile(1, 1.0, 1.0);
    document.CloseImportFile();
    if (pages < 0)
        return 1;
    for (int page = 1; page <= pages; ++page) {
        document.EditPage(page);
        stampPage(document, page);
        document.EndPage();
    }
    return document.CloseFile() ? 0 : 1;
}
