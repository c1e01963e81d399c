/*
 * Opens a PDF with qpdf and, for each page in order, collects the objects of its form resources
 * whose names begin with /StampPart and the object of its last content stream.
 */
#include "support/page_stamp_parts.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QFile>

std::vector<PageStampParts> pageStampParts(const QString& path)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(path).constData());
    std::vector<PageStampParts> pages;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        PageStampParts parts;
        // Only the page's own /Resources are read, so resources inherited from the page tree add
        // no shared parts.
        QPDFObjectHandle forms = page.getObjectHandle().getKey("/Resources").getKey("/XObject");
        for (const auto& [name, form] : forms.ditems()) {
            // This is a starts-with test: /StampPart2 matches, /XStampPart does not.
            if (name.rfind("/StampPart", 0) == 0)
                parts.sharedParts.insert(form.getObjGen());
        }
        const std::vector<QPDFObjectHandle> contents = page.getPageContents();
        // A page without content keeps the default object number and generation, 0 0.
        if (!contents.empty())
            parts.ownStream = contents.back().getObjGen();
        pages.push_back(parts);
    }
    return pages;
}
