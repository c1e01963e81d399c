/*
 * Builds the fixed-size dialog in which the user picks one of three increment options, shown as
 * radio buttons with example results and an explanation of the automatic choice. The three buttons
 * sit in one exclusive button group under the ids 0 to 2, which are the values of
 * Globals.option_Inc: the group's state is read from that global at construction and written back
 * to it on each click. Everything else is placed at fixed coordinates, and OK only accepts the
 * dialog.
 */
#include "ui/dialogs/options_inc.h"

#include "core/globals.h"
#include "core/translation.h"
#include "ui/widgets/placed_label.h"
#include "ui/widgets/text_fitting.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

Options_Inc::Options_Inc(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_incRButtons(new QButtonGroup(this))
{
    setWindowTitle(Translation::dc_inc_Options());
    setFixedSize(560, 372);

    // Made in tab order: the headings and the three choices, each with its example result in
    // the column on the right, then OK and the explanation of "Automatic".
    makePlacedLabel(this, "Label1", Translation::dc_inc_options_text1(), {20, 20, 520, 20});
    makePlacedLabel(this, "Label2", Translation::dc_inc_options_text2(), {20, 45, 520, 20});
    makePlacedLabel(this, "Label3", Translation::dc_increment_2P(), {30, 77, 100, 20});
    const QString captions[] = {Translation::dc_always_first_member(), Translation::dc_automatic(),
                                Translation::dc_always_second_member()};
    for (int index = 0; index < 3; ++index) {
        auto* button = new QRadioButton(captions[index], this);
        button->setObjectName(QStringLiteral("inc_RButton%1").arg(index));
        button->setGeometry(30, 109 + 32 * index, 221, 20);
        // Only the button whose index equals the stored option starts checked, so a stored value
        // outside 0 to 2 leaves none checked.
        button->setChecked(index == Globals.option_Inc);
        m_incRButtons->addButton(button, index);
    }
    // idClicked passes the id given to addButton, so the stored option takes effect at the click,
    // not at OK.
    connect(m_incRButtons, &QButtonGroup::idClicked, this, [](int index) { Globals.option_Inc = index; });
    makePlacedLabel(this, "Label4", Translation::dc_result_2P(), {288, 77, 100, 20});
    makePlacedLabel(this, "Label5", QStringLiteral("B-1 -> C-1  -  6.c -> 7.a"), {288, 109, 252, 20});
    makePlacedLabel(this, "Label6", Translation::dc_automatic() + u'*', {288, 141, 136, 20});
    makePlacedLabel(this, "Label7", Translation::dc_explain_result3(), {288, 173, 252, 20});

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("PushButton1"));
    m_okButton->setGeometry(236, 332, 80, 20);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    makePlacedLabel(this, "Label8", Translation::dc_explain_auto1(), {30, 215, 510, 20});
    makePlacedLabel(this, "Label9", Translation::dc_explain_auto2(), {30, 239, 510, 76}, Qt::AlignLeft | Qt::AlignTop)
        ->setWordWrap(true);
    fitTextsIntoFreeRoom(this);
}

QRadioButton* Options_Inc::inc_RButton(int index) const
{
    // QButtonGroup returns null for an id it does not hold, so an index outside 0 to 2 yields
    // null.
    return qobject_cast<QRadioButton*>(m_incRButtons->button(index));
}
