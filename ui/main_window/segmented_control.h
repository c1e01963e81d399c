#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;

// A row of segments of which exactly one is selected (the colour and the position choosers).
// Action(index) is raised whenever a segment becomes the selected one, by a click or by
// setSelectedIndex, and not when the selected segment is chosen again.
class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    SegmentedControl(const QStringList& titles, int segmentWidth, int height, QWidget* parent);

    int selectedIndex() const;
    void setSelectedIndex(int index);
    int lastIndex() const;
    // The segment button, for tests that click it.
    QWidget* segment(int index) const;

signals:
    void Action(int index);

private:
    QButtonGroup* m_group;
};
