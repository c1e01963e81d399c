/*
 * Polls every 10 ms for the application's active modal dialog. When one is up, it keeps a message
 * box's text, counts the dialog, hands it to the answer, then rejects the dialog if it is still
 * visible.
 */
#include "support/dialog_answerer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

DialogAnswerer::DialogAnswerer(Answer answer)
    : m_answer(std::move(answer))
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::answerTheModalDialog);
    m_timer.start();
}

void DialogAnswerer::clear()
{
    m_messages.clear();
    m_dialogsAnswered = 0;
}

void DialogAnswerer::answerTheModalDialog()
{
    // QPointer turns null if the answer deletes the dialog, so the visibility check below never
    // touches a freed object.
    const QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        return;
    if (auto* box = qobject_cast<QMessageBox*>(dialog.data()))
        m_messages.append(box->text());
    ++m_dialogsAnswered;
    if (m_answer)
        m_answer(dialog);
    // An answer that failed an assertion before pressing anything must not leave the test waiting.
    if (dialog && dialog->isVisible())
        dialog->done(QDialog::Rejected);
}
