#pragma once

#include "engine/pdf/pdf_document.h"

#include <QList>
#include <QString>

// A PdfDocument that keeps every Event_Error it receives and answers as told.
class RecordingPdfDocument : public PdfDocument {
public:
    struct Event {
        int number = 0;
        QString message;
        int type = 0;
        bool isWarning() const { return (type & WarningFlag) == WarningFlag; }
    };
    enum class Answer { GoOn, StopAtWarnings, StopAtErrors, StopAtAll };

    explicit RecordingPdfDocument(Answer answer = Answer::GoOn)
        : m_answer(answer)
    {
    }

    const QList<Event>& events() const { return m_events; }
    bool hasWarning() const;
    bool hasError() const;
    // Every event, one a line, for failure messages.
    QString eventText() const;

protected:
    int Event_Error(int errorNumber, const QString& message, int errorType) override;

private:
    Answer m_answer;
    QList<Event> m_events;
};
