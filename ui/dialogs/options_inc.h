#pragma once

#include <QDialog>

class QButtonGroup;
class QPushButton;
class QRadioButton;

// The incrementing-options dialog: which member of a composed document number is counted up
// when the next document's number is proposed. A click on one of the radio buttons
// inc_RButton(0..2) stores its index in Globals.option_Inc at once; there is nothing to
// cancel, and OK only closes the dialog. A stored value outside 0..2 selects no button.
class Options_Inc : public QDialog {
    Q_OBJECT
public:
    explicit Options_Inc(QWidget* parent = nullptr);

    QRadioButton* inc_RButton(int index) const;
    QPushButton* PushButton1() const { return m_okButton; }

private:
    QButtonGroup* m_incRButtons;
    QPushButton* m_okButton = nullptr;
};
