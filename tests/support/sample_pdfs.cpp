/*
 * Builds small PDFs from SamplePage descriptions with qpdf. Each page gets a media box, an
 * optional /Rotate, resources naming one shared Helvetica font as /F1, and a content stream built
 * by contentOf. The pages are appended in order and written with a static ID.
 */
#include "support/sample_pdfs.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QByteArray>

namespace {

std::string contentOf(const SamplePage& page)
{
    QByteArray content;
    // The band is a filled rectangle 200 points high whose bottom edge is at height minus 200; for
    // the default 842-point page it spans y 642 to 842, the top of the media box.
    if (page.greyTop)
        content += "q 0.5 g 0 " + QByteArray::number(page.height - 200) + " " + QByteArray::number(page.width) + " 200 re f Q\n";
    // The text is put into the literal string as Latin-1 bytes, unescaped.
    if (!page.text.isEmpty())
        content += "BT /F1 12 Tf 72 300 Td (" + page.text.toLatin1() + ") Tj ET\n";
    return content.toStdString();
}

}  // namespace

void writeSamplePdf(const QString& path, const std::vector<SamplePage>& pages)
{
    QPDF pdf;
    pdf.emptyPDF();
    // One indirect font object, shared by every page's resources.
    const QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    QPDFPageDocumentHelper document(pdf);
    for (const SamplePage& sample : pages) {
        QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
        page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, sample.width, sample.height)));
        if (sample.rotate != 0)
            page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(sample.rotate));
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        fonts.replaceKey("/F1", font);
        resources.replaceKey("/Font", fonts);
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, contentOf(sample)));
        // false appends the page at the end, so the pages keep the order of the list.
        document.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    }
    const QByteArray name = path.toLocal8Bit();  // the writer keeps the name until it writes
    QPDFWriter writer(pdf, name.constData());
    // A static ID replaces the varying file identifier, so the same pages always give the same
    // bytes.
    writer.setStaticID(true);
    writer.write();
}

std::vector<SamplePage> bodyPages(int count)
{
    // Every page keeps the default 595 by 842 media box; a count of zero gives an empty list.
    std::vector<SamplePage> pages(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        pages[static_cast<std::size_t>(k)].text = QStringLiteral("body %1").arg(k + 1);
    return pages;
}
