#pragma once

#include <QString>

// The one document type the program stamps, by its name.
inline const QString PdfTypeName = QStringLiteral("application/pdf");

// True when path names an existing file whose type, judged by its name (".pdf" in any case for
// the PDF type), is typeName. The contents are not looked at: a damaged or fake PDF is still a
// PDF here, and the import reports what is wrong with it.
bool isFileOfType(const QString& path, const QString& typeName);
