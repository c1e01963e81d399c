#pragma once

#include <QString>
#include <QStringList>

// A document type the program declares: its name, extensions and the classic Mac codes.
struct FileType {
    QString name;
    QStringList extensions;
    QString macType;
    QString macCreator;
};

// The one document type the program knows: PDF, named "application/pdf" (".pdf"), the type of
// the files that the main window accepts in a drop and in its open dialog, and that the
// stamping job stamps.
namespace FileTypes1 {

// Declares the PDF type; called once at start, before the application object exists.
void _Initialize();
// The PDF type (declared by _Initialize).
const FileType& pPdf();

}  // namespace FileTypes1
