#pragma once

#include "engine/user_services.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// User services that answer the stamping job as a test scripts them and remember what was
// asked: the messages shown, the copies opened, the folder chooser's calls and the PDF error
// prompts.
class RecordingUserServices : public UserServices {
public:
    struct Prompt {
        bool isWarning = false;
        QString message;
        QString explanation;
    };

    void showMessage(const QString& text) override;
    QString chooseDestinationFolder() override;
    void openInDefaultViewer(const QString& path) override;
    PdfErrorAnswer askAboutPdfError(bool isWarning, const QString& message, const QString& explanation) override;

    // What the folder chooser answers (empty: the user cancels).
    QString folderToChoose;
    // How a PDF error prompt is answered; "Continue" unless set.
    std::function<PdfErrorAnswer(const Prompt&)> answer;

    QStringList messages;
    QStringList opened;
    int chooserCalls = 0;
    std::vector<Prompt> prompts;
};
