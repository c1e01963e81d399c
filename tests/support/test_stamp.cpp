/*
 * Draws a known test stamp on every page of an imported PDF and checks by rendering that it shows
 * where it was drawn. stampEveryPage imports a source, flattens any annotations and draws a
 * circle, the text "Exhibit N" and a line at the top centre of each page, with the circle and line
 * optionally as shared parts. stampLiesInItsArea renders the source and the stamped copy three
 * ways and requires the changed pixels to lie in the stamp's area and to start at the circle's
 * top.
 */
#include "test_stamp.h"

#include "image_compare.h"
#include "mupdf_tools.h"
#include "poppler_tools.h"

#include "engine/pdf/pdf_document.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QPainter>

#include <cmath>
#include <functional>

namespace {

// Stamp geometry in points, measured down from the top of the page: the circle's centre is 25
// below the top with radius 14, so it spans 11 to 39; the text baseline is at 55 and the line at
// 62, reaching 30 either side of the centre.
constexpr double circleRadius = 14.0;
constexpr double circleBelowTop = 25.0;
constexpr double textSize = 12.0;
constexpr double baselineBelowTop = 55.0;
constexpr double lineBelowTop = 62.0;
constexpr double lineHalfLength = 30.0;

// At 50 dpi one pixel is 72 / 50 = 1.44 points.
constexpr int renderDpi = 50;
constexpr double pointsPerPixel = 72.0 / renderDpi;
// Grey levels that differ by more than this are a change (anti-aliasing stays within it).
constexpr int renderTolerance = 48;
// How far a measured size or position may stray, in points: about 2.8 pixels at 50 dpi.
constexpr double tolerancePoints = 4.0;

} // namespace

QString testStampText(int page)
{
    return QString("Exhibit %1").arg(page);
}

StampRun stampEveryPage(PdfDocument& document, const QString& source, const QString& output, const QString& password,
    FixedParts fixedParts, const std::function<void()>& beforeClosing)
{
    // draw runs a part directly on each page, or inside a shared part under key; the part is drawn
    // only when beginSharedPart returns true, but endSharedPart is called either way.
    const auto draw = [&](const char* key, const std::function<void()>& part) {
        if (fixedParts == FixedParts::OnEachPage) {
            part();
            return;
        }
        if (document.beginSharedPart(key))
            part();
        document.endSharedPart();
    };
    StampRun run;
    document.CreateNewPDF(output);
    document.SetDocInfo(PdfDocument::Producer, "Ombrelo");
    document.SetUseVisibleCoords(true);
    document.SetImportFlags(std::int32_t(0x8FFFFFFEu));
    document.OpenImportFile(source, 0, password);
    // Imports from page 1 at scale 1.0; a negative count returns at once, with no pages recorded
    // and CloseFile never called.
    run.pageCount = document.ImportPDFFile(1, 1.0, 1.0);
    document.CloseImportFile();
    if (run.pageCount < 0)
        return run;
    if (document.GetAnnotCount() > 0)
        document.FlattenAnnots(0);
    for (int page = 1; page <= run.pageCount; ++page) {
        document.EditPage(page);
        // Width and height are read after the orientation is set, and are recorded per page for
        // the later size check.
        if (const int orientation = document.GetOrientation(); orientation != 0)
            document.SetOrientationEx(orientation);
        const double width = document.GetPageWidth();
        const double height = document.GetPageHeight();
        run.pages.append({width, height});

        draw("circle", [&] {
            document.SetStrokeColor(PdfDocument::RGB(0, 0, 0));
            document.SetFillColor(PdfDocument::RGB(255, 255, 255));
            document.SetLineWidth(1);
            document.DrawCircle(width / 2, height - circleBelowTop, circleRadius, PdfDocument::FillStroke);
        });
        // The text is drawn outside draw, so it is written on every page in both modes; it carries
        // the page number, and only the circle and the line can be shared.
        document.SetFont("Arial", 0, textSize, true, 2);
        const QString text = testStampText(page);
        document.SetFillColor(PdfDocument::RGB(0, 0, 0));
        // Centred by half its measured width, with its baseline 55 points below the top.
        document.WriteAngleText(text, 0, width / 2 - document.GetTextWidth(text) / 2, height - baselineBelowTop, 0, 0);
        draw("line", [&] {
            document.SetStrokeColor(PdfDocument::RGB(0, 0, 0));
            document.SetLineWidth(1.5);
            document.MoveTo(width / 2 - lineHalfLength, height - lineBelowTop);
            document.LineTo(width / 2 + lineHalfLength, height - lineBelowTop);
            document.StrokePath();
        });
        document.EndPage();
    }
    // Lets a test act on the document after the last page and before CloseFile.
    if (beforeClosing)
        beforeClosing();
    run.closed = document.CloseFile();
    return run;
}

namespace {

// A copy of pdfPath whose pages each have their content in one stream, as the PDF standard
// reads a content array: a reader that treats the array's streams apart in any way still has
// to show the stamp where the joined content puts it.
QString joinedContentCopy(const QString& pdfPath)
{
    // The copy sits beside the original with ".joined.pdf" added; stampLiesInItsArea removes it
    // after use.
    const QString copyPath = pdfPath + ".joined.pdf";
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(pdfPath).constData());
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages())
        page.coalesceContentStreams();
    const QByteArray fileName = QFile::encodeName(copyPath);
    QPDFWriter writer(pdf, fileName.constData());
    writer.write();
    return copyPath;
}

using PageRenderer = QImage (*)(const QString& pdfPath, int page, int dpi);

::testing::AssertionResult stampLiesInItsAreaAsRendered(const QString& source, const QString& output, int page,
    StampedPageSize size, const QRectF& mayChange, PageRenderer render = renderPdfPage)
{
    QImage before = render(source, page, renderDpi);
    QImage after = render(output, page, renderDpi);
    if (before.isNull() || after.isNull())
        return ::testing::AssertionFailure() << "page " << page << " could not be rendered";
    // Stamping must not change the size at which the page is displayed.
    if (before.size() != after.size())
        return ::testing::AssertionFailure() << "the stamped page is displayed at another size";
    // Converts the image size back to points: for example, 413 pixels give 594.72 points, within 4
    // of a 595-point width.
    const double shownWidth = after.width() * pointsPerPixel;
    const double shownHeight = after.height() * pointsPerPixel;
    if (std::abs(shownWidth - size.width) > tolerancePoints || std::abs(shownHeight - size.height) > tolerancePoints)
        return ::testing::AssertionFailure() << "the page is displayed " << shownWidth << " x " << shownHeight
                                             << " points, the document gave " << size.width << " x " << size.height;

    // mayChange is painted white in both images, so changes inside it are ignored. Its edges are
    // widened outward to whole pixels, truncating the left and top and rounding the right and
    // bottom up.
    if (!mayChange.isEmpty()) {
        const QRect pixels(QPoint(int(mayChange.left() / pointsPerPixel), int(mayChange.top() / pointsPerPixel)),
            QPoint(int(std::ceil(mayChange.right() / pointsPerPixel)), int(std::ceil(mayChange.bottom() / pointsPerPixel))));
        for (QImage* image : {&before, &after})
            QPainter(image).fillRect(pixels, Qt::white);
    }
    // The box of all pixels that differ beyond renderTolerance; it is empty when nothing visible
    // changed.
    const QRect changed = differenceBounds(before, after, renderTolerance);
    if (changed.isEmpty())
        return ::testing::AssertionFailure() << "no stamp is visible on page " << page;
    // In points from the top-left corner of the displayed page, as the image has it.
    const QRectF changedPoints(changed.x() * pointsPerPixel, changed.y() * pointsPerPixel,
        changed.width() * pointsPerPixel, changed.height() * pointsPerPixel);
    const double centre = size.width / 2;
    // The allowed area spans 44 points either side of the centre, from 4 above the circle's top
    // (11 - 4 = 7) down to 6 below the line (62 + 6 = 68).
    const QRectF stampArea(QPointF(centre - 44, circleBelowTop - circleRadius - tolerancePoints),
        QPointF(centre + 44, lineBelowTop + tolerancePoints + 2));
    if (!stampArea.contains(changedPoints))
        return ::testing::AssertionFailure() << "page " << page << " changed outside the stamp: points " << changedPoints.left()
                                             << ", " << changedPoints.top() << " to " << changedPoints.right() << ", "
                                             << changedPoints.bottom() << " (from the top left) for a stamp area of "
                                             << stampArea.left() << ", " << stampArea.top() << " to " << stampArea.right()
                                             << ", " << stampArea.bottom();
    // The change must start at the circle's top, 11 points down, and be centred, each within 4
    // points, so a stamp that fits the area but is shifted still fails.
    const double circleTop = circleBelowTop - circleRadius;
    if (std::abs(changedPoints.top() - circleTop) > tolerancePoints
        || std::abs(changedPoints.center().x() - centre) > tolerancePoints)
        return ::testing::AssertionFailure() << "the stamp on page " << page << " is not at the top centre: it starts at "
                                             << changedPoints.top() << " points from the top, centred at "
                                             << changedPoints.center().x() << " of " << size.width;
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult stampLiesInItsArea(const QString& source, const QString& output, int page,
    StampedPageSize size, const QRectF& mayChange)
{
    ::testing::AssertionResult asWritten = stampLiesInItsAreaAsRendered(source, output, page, size, mayChange);
    // The checks run in order and the first failure is returned: the default renderer, then MuPDF,
    // then the copy with joined content.
    if (!asWritten)
        return asWritten;
    ::testing::AssertionResult inMupdf
        = stampLiesInItsAreaAsRendered(source, output, page, size, mayChange, renderPageWithMupdf);
    if (!inMupdf)
        return inMupdf << " (as MuPDF draws the page)";
    const QString joined = joinedContentCopy(output);
    ::testing::AssertionResult asOneStream = stampLiesInItsAreaAsRendered(source, joined, page, size, mayChange);
    // The joined copy is removed before the result is returned, whether it passed or failed.
    QFile::remove(joined);
    if (!asOneStream)
        asOneStream << " (with the content streams read as one)";
    return asOneStream;
}
