#pragma once

#include "engine/pdf/pdf_document.h"

class UserServices;

// The document object of one dropped PDF: a PdfDocument whose errors and warnings are logged
// and put to the user, who answers whether the operation under way goes on. "Ignore warnings"
// silences the warnings of this object, and so of this one file, since the stamping job makes
// a new object for every PDF it stamps.
class PromptingPdfDocument : public PdfDocument {
public:
    explicit PromptingPdfDocument(UserServices& services);

    // Set by the user's "Ignore warnings": further warnings are answered 0 without asking.
    bool IgnoreWarnings = false;

    // Writes "errorNumber: message" to the log, then asks the user unless the error type carries
    // the warning flag and warnings are ignored. Returns 0 to go on (Continue, Ignore warnings,
    // an ignored warning) or -1 to stop the operation (Cancel).
    int Event_Error(int errorNumber, const QString& message, int errorType) override;

private:
    UserServices& m_services;
};
