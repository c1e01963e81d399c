/*
 * Polls every 10 ms for an active modal dialog and closes it as rejected, keeping its text when it
 * is a message box. The timer runs from construction for the object's whole life.
 */
#include "support/message_recorder.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

MessageRecorder::MessageRecorder()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &MessageRecorder::answer);
    m_timer.start();
}

void MessageRecorder::clear()
{
    m_messages.clear();
    m_dialogsClosed = 0;
}

void MessageRecorder::answer()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        return;
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        m_messages.append(box->text());
    ++m_dialogsClosed;
    // Rejecting ends the dialog's own event loop, so the code that opened it goes on.
    dialog->done(QDialog::Rejected);
}
