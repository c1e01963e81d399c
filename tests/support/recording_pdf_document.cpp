/*
 * Records each error event the PDF engine raises and sorts it into warning or error by the warning
 * flag in its type. The engine is answered -1 when the answer chosen at construction stops at that
 * kind of event, and 0 otherwise.
 */
#include "recording_pdf_document.h"

#include <algorithm>

bool RecordingPdfDocument::hasWarning() const
{
    return std::any_of(m_events.begin(), m_events.end(), [](const Event& event) { return event.isWarning(); });
}

bool RecordingPdfDocument::hasError() const
{
    return std::any_of(m_events.begin(), m_events.end(), [](const Event& event) { return !event.isWarning(); });
}

QString RecordingPdfDocument::eventText() const
{
    QString text;
    for (const Event& event : m_events)
        text += QString("%1 %2: %3\n").arg(event.isWarning() ? "warning" : "error").arg(event.number).arg(event.message);
    return text;
}

int RecordingPdfDocument::Event_Error(int errorNumber, const QString& message, int errorType)
{
    const Event event {errorNumber, message, errorType};
    m_events.append(event);
    // For example, StopAtWarnings gives -1 for a warning and 0 for an error; GoOn always gives 0.
    const bool stop = m_answer == Answer::StopAtAll || (m_answer == Answer::StopAtWarnings && event.isWarning())
        || (m_answer == Answer::StopAtErrors && !event.isWarning());
    return stop ? -1 : 0;
}
