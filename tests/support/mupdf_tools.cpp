#include "mupdf_tools.h"

#include "tool_run.h"

#include <QTemporaryDir>

QString mupdfText(const QString& pdfPath, int page)
{
    // mutool ends with a failure also when it met damage that it worked around (a reference to
    // an object the file lacks, say) and still drew the page.
    const ToolResult result = runTool("mutool", {"draw", "-q", "-F", "txt", "-o", "-", pdfPath, QString::number(page)});
    return result.exitCode >= 0 && !result.output.isEmpty() ? QString::fromUtf8(result.output) : QString();
}

QImage renderPageWithMupdf(const QString& pdfPath, int page, int dpi)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString image = folder.filePath("page.png");
    const ToolResult result
        = runTool("mutool", {"draw", "-q", "-c", "gray", "-r", QString::number(dpi), "-o", image, pdfPath, QString::number(page)});
    if (result.exitCode != 0)
        return {};
    return QImage(image).convertToFormat(QImage::Format_Grayscale8);
}
