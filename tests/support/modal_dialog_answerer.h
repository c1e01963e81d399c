#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next modal dialog that opens while this object lives: it watches for an active
// modal widget and hands it to `answer` once (which typically presses one of its buttons).
// Create it before the call that runs the dialog's own event loop.
class ModalDialogAnswerer {
public:
    explicit ModalDialogAnswerer(std::function<void(QWidget* dialog)> answer);

    // Whether a modal dialog opened and was handed to the answer.
    bool answered() const { return m_answered; }

private:
    std::function<void(QWidget*)> m_answer;
    QTimer m_timer;
    bool m_answered = false;
};
