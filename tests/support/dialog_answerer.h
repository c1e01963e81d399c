#pragma once

#include <QDialog>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers every modal dialog that opens while it lives (message boxes, the options dialog, the
// About window), so that a test runs without anyone at the screen: each dialog is handed to the
// answer given (which typically presses one of its buttons), then closed if the answer left it
// open; with no answer, each is closed as Escape would. The text of each message box is kept,
// so that a test can check what the user was told. Create it before the call that runs the
// dialog's own event loop.
class DialogAnswerer : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<void(QDialog* dialog)>;

    explicit DialogAnswerer(Answer answer = {});

    QStringList messages() const { return m_messages; }
    int dialogsAnswered() const { return m_dialogsAnswered; }
    void clear();

private:
    void answerTheModalDialog();

    Answer m_answer;
    QTimer m_timer;
    QStringList m_messages;
    int m_dialogsAnswered = 0;
};
