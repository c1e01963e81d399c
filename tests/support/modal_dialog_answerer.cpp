/*
 * Polls every 10 ms for an active modal widget and hands the first one it finds to the answer,
 * once.
 */
#include "support/modal_dialog_answerer.h"

#include <QApplication>

ModalDialogAnswerer::ModalDialogAnswerer(std::function<void(QWidget* dialog)> answer)
    : m_answer(std::move(answer))
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr)
            return;
        // The timer stops before the answer runs, so a dialog that stays open is not answered
        // twice.
        m_timer.stop();
        m_answered = true;
        m_answer(dialog);
    });
    m_timer.start();
}
