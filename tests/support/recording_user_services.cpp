#include "support/recording_user_services.h"

#include "core/globals.h"

void RecordingUserServices::showMessage(const QString& text)
{
    messages << text;
}

void RecordingUserServices::chooseDestinationFolder()
{
    ++chooserCalls;
    Globals.dest_folder = folderToChoose;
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
