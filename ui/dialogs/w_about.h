#pragma once

#include <QDialog>

class QPushButton;

// The About window: the two stamp pictures, the program's name as a button to its web page,
// the version, the maker's line, a button that starts an e-mail to the maker, and the credit
// of the PDF library. Shown modally; OK, any key press (also those that OK, which holds the
// focus, would take for itself) and any mouse press on the window close it. The links open
// through QDesktopServices::openUrl, so a URL handler registered for their schemes (as the
// tests do) receives them instead of the browser and the mail program.
class WAbout : public QDialog {
    Q_OBJECT
public:
    explicit WAbout(QWidget* parent = nullptr);

    QPushButton* PushButton2() const { return m_okButton; }
    QPushButton* BevelButton1() const { return m_mailButton; }
    QPushButton* BevelButton2() const { return m_nameButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPushButton* m_okButton;
    QPushButton* m_mailButton = nullptr;
    QPushButton* m_nameButton = nullptr;
};
