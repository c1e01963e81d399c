/*
 * Turns each error from the PDF library into a log line. Unless it is an ignored warning, it also
 * becomes a question to the user, and the answer becomes the library's return code.
 */
#include "engine/prompting_pdf_document.h"

#include "engine/user_services.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(pdfErrorLog, "ombrelo.pdf")
}

PromptingPdfDocument::PromptingPdfDocument(UserServices& services)
    : m_services(services)
{
}

int PromptingPdfDocument::Event_Error(int errorNumber, const QString& message, int errorType)
{
    const QString logLine = QString::number(errorNumber) + QStringLiteral(": ") + message;
    qCInfo(pdfErrorLog).noquote() << logLine;

    // Only the warning flag counts: other flags beside it still make a warning.
    const bool isWarning = (errorType & WarningFlag) == WarningFlag;
    // An ignored warning still reaches the log above.
    if (isWarning && IgnoreWarnings)
        return 0;

    // The dialog's texts are fixed English, not localized.
    const QString text = isWarning ? QStringLiteral("A warning occurred while processing your PDF code.")
                                   : QStringLiteral("An error occurred while processing your PDF code.");
    switch (m_services.askAboutPdfError(isWarning, text, logLine)) {
    case UserServices::PdfErrorAnswer::Cancel:
        return -1;
    // Given as the answer to an error, this goes on without setting the flag, so later warnings
    // are still asked.
    case UserServices::PdfErrorAnswer::IgnoreWarnings:
        if (isWarning)
            IgnoreWarnings = true;
        return 0;
    case UserServices::PdfErrorAnswer::Continue:
        break;
    }
    return 0;
}
