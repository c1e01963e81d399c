#include "mupdf_tools.h"

#include "tool_run.h"

#include <QTemporaryDir>

// mutool exits with 1 both when it cannot open the file and when it met an error in a page's
// content (damaged content, which it reports and draws past): what it wrote tells them apart.

QString mupdfText(const QString& pdfPath, int page)
{
    const ToolResult result = runTool("mutool", {"draw", "-q", "-F", "txt", "-o", "-", pdfPath, QString::number(page)});
    return result.exitCode == 0 || !result.output.isEmpty() ? QString::fromUtf8(result.output) : QString();
}

QImage renderPageWithMupdf(const QString& pdfPath, int page, int dpi)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString image = folder.filePath("page.png");
    runTool("mutool", {"draw", "-q", "-c", "gray", "-r", QString::number(dpi), "-o", image, pdfPath, QString::number(page)});
    const QImage drawn(image);
    return drawn.isNull() ? QImage() : drawn.convertToFormat(QImage::Format_Grayscale8);
}
