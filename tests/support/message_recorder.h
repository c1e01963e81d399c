#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers every modal dialog that opens while it lives (message boxes, the options dialog, the
// About window) by closing it, and records the text of each message box, so that a test can
// check what the user was told without anyone at the screen.
class MessageRecorder : public QObject {
    Q_OBJECT
public:
    MessageRecorder();

    QStringList messages() const { return m_messages; }
    int dialogsClosed() const { return m_dialogsClosed; }
    void clear();

private:
    void answer();

    QTimer m_timer;
    QStringList m_messages;
    int m_dialogsClosed = 0;
};
