#pragma once

#include <QString>

// Signed PDF files for the tests, signed by a throwaway self-signed certificate kept in an NSS
// database of a temporary folder (made with NSS's certutil).

// Signs source into output, as a signature of the whole file (one revision, an
// adbe.pkcs7.detached signature):
// - in the unsigned signature field named field, whose widget keeps the appearance it has
//   (pdfsig of Poppler 22.12 would replace it by an empty one: the signature is made with
//   NSS's cmsutil instead);
// - with no field named, by pdfsig -add-signature, which adds an invisible signature field (a
//   widget of no area, with an appearance).
// Returns an empty string, or what went wrong.
QString signPdf(const QString& source, const QString& output, const QString& field = QString());

// The number of signatures of pdf, when pdfsig finds each valid for the revision it signs;
// -1 when pdfsig cannot read the file or finds a signature that is not valid.
int validSignatureCount(const QString& pdf);
