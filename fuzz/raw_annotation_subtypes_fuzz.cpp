// The subtype read from an annotation's bytes against qpdf's reading of the same file: wherever
// the reader gives a subtype, qpdf reads the object as a dictionary (no stream) whose /Subtype
// is that name. The input is object 3 of a file whose cross-reference table is right.

#include "fuzz_input.h"

#include "engine/pdf/annotations/raw_annotation_subtypes.h"
#include "engine/pdf/source/source_file.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// A file of a catalog, an empty page tree and the input as object 3.
QByteArray fileAround(const QByteArray& object)
{
    QByteArray file = "%PDF-1.7\n";
    std::vector<qint64> offsets;
    const QByteArray objects[] = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>", object};
    for (int i = 0; i < 3; ++i) {
        offsets.push_back(file.size());
        file += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qint64 xref = file.size();
    file += "xref\n0 4\n0000000000 65535 f \n";
    for (const qint64 offset : offsets) {
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        file += QByteArray(entry, 20);
    }
    file += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = scratchFolder().filePath(QStringLiteral("annotation.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        finding("the file cannot be written");
    file.write(fileAround(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))));
    file.close();

    SourceFile source(path);
    if (!source.open())
        finding("the file cannot be read");
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    try {
        pdf.processFile(QFile::encodeName(path).constData());
    } catch (const std::exception&) {
        return 0;  // a file qpdf refuses has no annotation to decide
    }
    RawAnnotationSubtypes subtypes(source, pdf);
    const std::optional<std::string> read = subtypes.subtypeOf(QPDFObjGen(3, 0));
    if (!read)
        return 0;
    try {
        QPDFObjectHandle object = pdf.getObject(3, 0);
        if (!object.isDictionary())
            finding("the reader gives a subtype where qpdf reads no dictionary");
        QPDFObjectHandle subtype = object.getKey("/Subtype");
        if (!subtype.isName() || subtype.getName() != *read)
            finding("the reader gives a subtype that qpdf does not read");
    } catch (const std::exception&) {
        finding("the reader gives a subtype where qpdf cannot read the object");
    }
    return 0;
}
