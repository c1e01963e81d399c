/*
 * Stands in for the user: each call is recorded in a public member, the folder chooser returns
 * folderToChoose, and a PDF error prompt is answered by the answer callback when one is set,
 * otherwise with Continue.
 */
#include "support/recording_user_services.h"

void RecordingUserServices::showMessage(const QString& text)
{
    messages << text;
}

QString RecordingUserServices::chooseDestinationFolder()
{
    ++chooserCalls;
    return folderToChoose;
}

void RecordingUserServices::openInDefaultViewer(const QString& path)
{
    opened << path;
}

UserServices::PdfErrorAnswer RecordingUserServices::askAboutPdfError(bool isWarning, const QString& message,
                                                                     const QString& explanation)
{
    prompts.push_back({isWarning, message, explanation});
    return answer ? answer(prompts.back()) : PdfErrorAnswer::Continue;
}
