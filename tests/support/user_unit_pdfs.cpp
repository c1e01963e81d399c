/*
 * Writes a one-page test PDF with qpdf whose boxes are scaled by /UserUnit, with a given /Rotate
 * and an empty content stream.
 */
#include "support/user_unit_pdfs.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

void writeUserUnitPdf(const QString& path, double userUnit, int rotate, bool cropped)
{
    // Divides each point value by userUnit, so that a reader multiplying by /UserUnit gets it
    // back: with userUnit 2, 595 becomes 297.5.
    const auto box = [userUnit](double left, double bottom, double right, double top) {
        return QPDFObjectHandle::newArray(
            QPDFObjectHandle::Rectangle(left / userUnit, bottom / userUnit, right / userUnit, top / userUnit));
    };
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", box(0, 0, 595, 842));
    if (cropped)
        page.replaceKey("/CropBox", box(30, 40, 565, 802));
    page.replaceKey("/UserUnit", QPDFObjectHandle::newReal(userUnit, 6));
    page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotate));
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, std::string()));
    // false appends the page at the end of the empty document's page tree.
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    QPDFWriter writer(pdf, QFile::encodeName(path).constData());
    writer.setStaticID(true);
    writer.write();
}
