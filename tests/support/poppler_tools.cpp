/*
 * Runs Poppler's command-line tools through runTool and turns what they print or write into Qt
 * values: pdffonts rows cut into fields by the positions of its dash line, pdftotext output, and a
 * pdftoppm page loaded as a grey image that inkBounds then scans. Each function returns an empty
 * or null value when its tool exits with a non-zero code.
 */
#include "poppler_tools.h"

#include "tool_run.h"

#include <QTemporaryDir>

namespace {

// The columns of pdffonts's table are given by its line of dashes: one run of '-' a column.
QList<std::pair<qsizetype, qsizetype>> columnsOf(const QString& dashes)
{
    QList<std::pair<qsizetype, qsizetype>> columns;
    qsizetype start = -1;
    // The loop runs one past the end so that a run of dashes reaching the end of the line is still
    // closed: "--- --" gives (0, 3) and (4, 2).
    for (qsizetype i = 0; i <= dashes.size(); ++i) {
        const bool dash = i < dashes.size() && dashes[i] == u'-';
        if (dash && start < 0)
            start = i;
        if (!dash && start >= 0) {
            columns.append({start, i - start});
            start = -1;
        }
    }
    return columns;
}

} // namespace

QList<PdfFontInfo> pdfFonts(const QString& pdfPath)
{
    const ToolResult result = runTool("pdffonts", {pdfPath});
    if (result.exitCode != 0)
        return {};
    const QStringList lines = QString::fromUtf8(result.output).split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() < 2)
        return {};
    const auto columns = columnsOf(lines[1]);
    // cell reads up to column 5, so fewer than six columns means the table cannot be read.
    if (columns.size() < 6)
        return {};
    QList<PdfFontInfo> fonts;
    for (qsizetype row = 2; row < lines.size(); ++row) {
        const QString& line = lines[row];
        const auto cell = [&](int column) { return line.mid(columns[column].first, columns[column].second).trimmed(); };
        PdfFontInfo font;
        font.name = cell(0);
        font.type = cell(1);
        font.encoding = cell(2);
        font.embedded = cell(3) == "yes";
        font.subset = cell(4) == "yes";
        font.unicodeMap = cell(5) == "yes";
        fonts.append(font);
    }
    return fonts;
}

QString pdfText(const QString& pdfPath, int page)
{
    QStringList arguments {"-enc", "UTF-8"};
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    // "-" makes pdftotext write to standard output, which runTool collects.
    arguments << pdfPath << "-";
    const ToolResult result = runTool("pdftotext", arguments);
    return result.exitCode == 0 ? QString::fromUtf8(result.output) : QString();
}

QImage renderPdfPage(const QString& pdfPath, int page, int dpi)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString prefix = folder.filePath("page");
    // -singlefile drops the page number from the file name, so the image is always prefix +
    // ".png".
    const ToolResult result = runTool("pdftoppm", {"-cropbox", "-gray", "-png", "-singlefile", "-r", QString::number(dpi),
        "-f", QString::number(page), "-l", QString::number(page), pdfPath, prefix});
    if (result.exitCode != 0)
        return {};
    return QImage(prefix + ".png").convertToFormat(QImage::Format_Grayscale8);
}

QRect inkBounds(const QImage& image, int threshold)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            // Reading line[x] as one pixel relies on the Grayscale8 images that renderPdfPage
            // returns.
            if (line[x] < threshold)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}
