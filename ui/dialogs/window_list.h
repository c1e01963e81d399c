#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QPlainTextEdit;
class QPushButton;

// The list-of-pieces window: a floating window that shows Globals.list_pieces, the names of
// the copies stamped in this run, in a read-only text area, with "Reset list..." to empty the
// list after a confirmation. There is one per run, made hidden by the main window.
//
// Its close box only hides it and clears the check mark of the "List of pieces" menu item;
// while the application quits (setApplicationQuitting) it closes for real and leaves the mark
// as it is, so that the preference file can still record that it was shown.
class Window_list : public QWidget {
    Q_OBJECT
public:
    // listMenuItem: the checkable "EditListPieces" item whose mark the close box clears; may
    // be null.
    explicit Window_list(QAction* listMenuItem, QWidget* parent = nullptr);

    QPlainTextEdit* TextArea1() const { return m_textArea; }
    QPushButton* PushButton1() const { return m_resetButton; }

    static void setApplicationQuitting(bool quitting);
    // Whether the window has been on screen in this run: until then its place is not one the
    // user or the window manager gave it.
    bool wasShown() const { return m_wasShown; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PushButton1_Action();

    QPointer<QAction> m_listMenuItem;
    QPlainTextEdit* m_textArea;
    QPushButton* m_resetButton;
    bool m_wasShown = false;
};
