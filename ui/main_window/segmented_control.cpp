/*
 * Lays checkable tool buttons side by side in an exclusive button group, with each button's id
 * equal to its index, and reports a newly checked segment through Action.
 */
#include "ui/main_window/segmented_control.h"

#include <QButtonGroup>
#include <QToolButton>

SegmentedControl::SegmentedControl(const QStringList& titles, int segmentWidth, int height, QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    m_group->setExclusive(true);
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setText(titles[i]);
        button->setCheckable(true);
        button->setAutoRaise(false);
        // Segment i starts at i times the width, so three segments 60 wide make a control 180
        // wide.
        button->setGeometry(i * segmentWidth, 0, segmentWidth, height);
        m_group->addButton(button, i);
    }
    resize(static_cast<int>(titles.size()) * segmentWidth, height);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // idToggled also fires for the button that loses its check, so only the checked one raises
        // Action, once per change.
        if (checked)
            emit Action(id);
    });
}

int SegmentedControl::selectedIndex() const
{
    return m_group->checkedId();
}

void SegmentedControl::setSelectedIndex(int index)
{
    // An index without a button leaves the selection as it is.
    if (QAbstractButton* button = m_group->button(index))
        button->setChecked(true);
}

int SegmentedControl::lastIndex() const
{
    return static_cast<int>(m_group->buttons().size()) - 1;
}

QWidget* SegmentedControl::segment(int index) const
{
    return m_group->button(index);
}
