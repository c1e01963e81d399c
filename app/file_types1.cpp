/*
 * Keeps the PDF type in a file-local value; pPdf returns it by reference, empty until _Initialize
 * fills it.
 */
#include "app/file_types1.h"

#include "engine/document_type.h"

namespace {
FileType pdfType;
}

namespace FileTypes1 {

void _Initialize()
{
    pdfType = FileType{};
    pdfType.name = PdfTypeName;
    pdfType.extensions = {QStringLiteral(".pdf")};
    pdfType.macType = QStringLiteral("PDF ");
    pdfType.macCreator = QStringLiteral("prvw");
}

const FileType& pPdf()
{
    return pdfType;
}

}  // namespace FileTypes1
