/*
 * Reads back what Poppler's command-line tools make of a PDF: the first text line, the words with
 * their boxes, a colour rendering and the page count. pageWords, renderPageInColour and
 * pageCountOf each run one tool through runTool, the first two on a single page only. outputOf
 * turns a failed run into empty output, so a file the tool cannot read gives no words, a null
 * image or -1 rather than an error.
 */
#include "support/reader_view.h"

#include "support/poppler_tools.h"
#include "support/tool_run.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Both bounds name the same 1-based page, so the tool handles that page alone.
QStringList pageRange(int page)
{
    return {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
}

// Any nonzero exit drops the output, so callers see a failed run the same way as an empty one.
QByteArray outputOf(const QString& tool, const QStringList& arguments)
{
    const ToolResult result = runTool(tool, arguments);
    return result.exitCode == 0 ? result.output : QByteArray();
}

}  // namespace

QString firstTextLine(const QString& pdf, int page)
{
    for (const QString& line : pdfText(pdf, page).split(u'\n')) {
        const QString text = line.trimmed();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

std::vector<PageWord> pageWords(const QString& pdf, int page)
{
    // With -bbox, pdftotext writes an HTML page of word elements, each with its box, and "-" sends
    // it to standard output.
    const QString html = QString::fromUtf8(outputOf(
        QStringLiteral("pdftotext"), pageRange(page) << QStringLiteral("-enc") << QStringLiteral("UTF-8") << QStringLiteral("-bbox") << pdf << QStringLiteral("-")));
    // Relies on the attributes coming in this order as plain decimals; the word text is captured
    // as written, so an entity such as &amp; stays undecoded.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PageWord> words;
    for (const QRegularExpressionMatch& match : word.globalMatch(html)) {
        // The two corners make a QRectF in points with the top-left origin that pdftotext reports.
        const QRectF box(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                         QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
        words.push_back({match.captured(5), box});
    }
    return words;
}

PageWord findWord(const std::vector<PageWord>& words, const QString& text)
{
    for (const PageWord& word : words) {
        if (word.text == text)
            return word;
    }
    // A default PageWord: empty text and a null box.
    return {};
}

QImage renderPageInColour(const QString& pdf, int page, double dpi)
{
    const QByteArray png = outputOf(QStringLiteral("pdftoppm"),
                                    pageRange(page) << QStringLiteral("-cropbox") << QStringLiteral("-r") << QString::number(dpi)
                                                    << QStringLiteral("-png") << pdf);
    // A failed run gives an empty array, so fromData gives a null image and the conversion keeps
    // it null.
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

int pageCountOf(const QString& pdf)
{
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
    const QRegularExpressionMatch match = pages.match(QString::fromUtf8(outputOf(QStringLiteral("pdfinfo"), {pdf})));
    // -1 both when pdfinfo fails and when its output has no Pages line.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
