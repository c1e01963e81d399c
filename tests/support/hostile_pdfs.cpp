/*
 * Writes small PDFs by hand, each with something a reader must survive: a reference past the
 * objects, a deep page tree, a verbatim trailer /ID, stray or oddly written references, or a page
 * that is no dictionary. pdfOfObjects is the common writer. It numbers the given bodies from 1,
 * records their offsets and appends a classic cross-reference table, trailer and startxref. Since
 * /Root is always object 1, each builder lists its catalog first.
 */
#include "support/hostile_pdfs.h"

#include <algorithm>
#include <vector>

QByteArray pdfOfObjects(const std::vector<QByteArray>& objects, const QByteArray& trailerEntries, int size)
{
    QByteArray pdf = "%PDF-1.7\n";
    std::vector<qsizetype> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before the "N 0 obj" header is appended, so each entry points at
        // that header.
        offsets.push_back(pdf.size());
        pdf += QByteArray::number(qulonglong(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The entry count is the larger of size and objects+1 (free object 0 included). For example,
    // six objects with size 22 give /Size 22, and size 0 gives 7.
    const QByteArray entries = QByteArray::number(std::max(qulonglong(size), qulonglong(objects.size() + 1)));
    pdf += "xref\n0 " + entries + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // Free entries with generation 1 fill the table up to /Size. With six objects and size 22 that
    // is numbers 7 to 21.
    for (int free = int(objects.size()) + 1; free < size; ++free)
        pdf += "0000000000 00001 f \n";
    pdf += "trailer\n<< /Size " + entries + " /Root 1 0 R " + trailerEntries + " >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

namespace {

QByteArray reference(std::size_t object)
{
    return QByteArray::number(qulonglong(object)) + " 0 R";
}

} // namespace

// Kids are objects 3 onward, after the catalog and the pages node. Every page's /Contents names
// one number the table never lists.
QByteArray pdfReferringToTopObjectNumber(int pageCount)
{
    QByteArray kids;
    for (int page = 0; page < pageCount; ++page)
        kids += reference(std::size_t(page) + 3) + " ";
    std::vector<QByteArray> objects {"<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pageCount) + " >>"};
    for (int page = 0; page < pageCount; ++page)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4294967295 0 R >>");
    return pdfOfObjects(objects);
}

QByteArray pdfWithDeepPageTree(int depth)
{
    // Object 2 is the root node, 2 + depth - 1 the deepest node, 2 + depth the page.
    std::vector<QByteArray> objects {"<< /Type /Catalog /Pages 2 0 R >>"};
    for (std::size_t node = 2; node < std::size_t(depth) + 2; ++node) {
        // Only the root node has no /Parent. Each node's single kid is the next object and carries
        // the /MediaBox the page inherits.
        const QByteArray parent = node == 2 ? QByteArray() : "/Parent " + reference(node - 1);
        objects.push_back("<< /Type /Pages " + parent + " /Kids [" + reference(node + 1)
            + "] /Count 1 /MediaBox [0 0 595 842] >>");
    }
    // For depth 3, nodes are 2 to 4, the page is 5 with parent 4, its content is 6 and its font is
    // 7.
    objects.push_back("<< /Type /Page /Parent " + reference(std::size_t(depth) + 1) + " /Contents "
        + reference(std::size_t(depth) + 3) + " /Resources << /Font << /F1 " + reference(std::size_t(depth) + 4)
        + " >> >> >>");
    const QByteArray content = "BT /F1 12 Tf 72 300 Td (deep page) Tj ET";
    objects.push_back("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    return pdfOfObjects(objects);
}

QByteArray pdfWithTrailerId(const QByteArray& id)
{
    const QByteArray content = "BT /F1 12 Tf 72 300 Td (page with a bad ID) Tj ET";
    return pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R"
                            " /Resources << /Font << /F1 5 0 R >> >> >>",
                            "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content
                                + "\nendstream",
                            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"},
        "/ID " + id);
}

QByteArray pdfWithStrayReference(StrayReference stray)
{
    // The page shows its text in /F1; what it refers to beyond its objects draws nothing.
    QByteArray resources = "/Font << /F1 5 0 R >>";
    QByteArray content = "BT /F1 12 Tf 72 300 Td (page text) Tj ET";
    QByteArray trailer;
    int size = 0;
    // Size stays 0 where the default table suffices. Otherwise it is set below the stray number,
    // so that number lies beyond /Size.
    switch (stray) {
    case StrayReference::ImageBeyondSize:
        resources += " /XObject << /Im1 25 0 R >>";
        content += " q 200 0 0 200 100 400 cm /Im1 Do Q";
        size = 22;
        break;
    case StrayReference::FontBeyondSize:
        resources = "/Font << /F1 5 0 R /F2 24 0 R >>";
        content += " BT /F2 12 Tf 72 200 Td (second font) Tj ET";
        size = 23;
        break;
    case StrayReference::SignedImageBeyondSize:
        resources += " /XObject << /Im1 +25 0 R >>";
        content += " q 200 0 0 200 100 400 cm /Im1 Do Q";
        size = 22;
        break;
    case StrayReference::FontAfterComment:
        resources = "/Font << /F1 5 0 R /F2 24 0 % the second font\n R >>";
        content += " BT /F2 12 Tf 72 200 Td (second font) Tj ET";
        size = 23;
        break;
    case StrayReference::InfoBeyondSize:
        trailer = "/Info 29 0 R";
        size = 29;
        break;
    case StrayReference::InfoFarBeyond:
        trailer = "/Info 999999 0 R";
        break;
    case StrayReference::InfoNearTheTop:
        trailer = "/Info 2147483000 0 R";
        break;
    case StrayReference::InfoAtTheTop:
        trailer = "/Info 2147483647 0 R";
        break;
    case StrayReference::InheritedWithSizeGap:
        size = 30;
        break;
    case StrayReference::OwnTrailerEntry:
        trailer = "/OmbreloTest (kept) /Custom [1 2 3]";
        break;
    case StrayReference::FarBeyondInPage:
    case StrayReference::ReferenceInLinkText:
        break;
    }
    // When inherited, MediaBox and Resources sit on the pages node. Size 30 then leaves entries 7
    // to 29 free.
    const bool inherited = stray == StrayReference::InheritedWithSizeGap;
    const QByteArray pageAttributes = "/MediaBox [0 0 595 842] /Resources << " + resources + " >>";
    QByteArray firstPageEntries;
    std::vector<QByteArray> extraObjects;
    if (stray == StrayReference::FarBeyondInPage)
        firstPageEntries = "/Foo 5000000 0 R";
    // The annotation's strings hold text shaped like a reference that is not one. The annotation
    // becomes object 7, after the six fixed objects.
    if (stray == StrayReference::ReferenceInLinkText) {
        firstPageEntries = "/Annots [7 0 R]";
        extraObjects.push_back("<< /Type /Annot /Subtype /Link /Rect [72 700 300 720] /Border [0 0 0] /A << /S /URI /URI "
                               "(https://doi.org/10.1002/%28SICI%291097-0258%2819980430%2917%3A8%3C857%3A%3AAID-SIM777%3E3.0.CO%3B2-E) >>"
                               " /Contents (cited as 2819980430 0 R) >>");
    }
    // Pages 3 and 6 share content stream 4 and font 5.
    std::vector<QByteArray> objects {"<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 " + (inherited ? pageAttributes : QByteArray()) + " >>",
        "<< /Type /Page /Parent 2 0 R /Contents 4 0 R " + (inherited ? QByteArray() : pageAttributes) + " " + firstPageEntries + " >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /Page /Parent 2 0 R /Contents 4 0 R " + (inherited ? QByteArray() : pageAttributes) + " >>"};
    objects.insert(objects.end(), extraObjects.begin(), extraObjects.end());
    return pdfOfObjects(objects, trailer, size);
}

// Object 3, the first kid, is a string where a page dictionary is expected; object 4 is a real
// page.
QByteArray pdfWithPageThatIsNoDictionary()
{
    const QByteArray content = "BT /F1 12 Tf 72 300 Td (page text) Tj ET";
    return pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "(not a page)",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 5 0 R /Resources << /Font << /F1 6 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
}
