#include "ui/widgets/text_fitting.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

constexpr int WindowMargin = 20;
// Kept between a widened control and its neighbour.
constexpr int Gap = 4;

bool overlaps(int start1, int end1, int start2, int end2)
{
    return start1 < end2 && start2 < end1;
}

// The horizontal alignment of the control's text: labels say it, check boxes and radio
// buttons put it on the left, push buttons in the middle.
Qt::Alignment textAlignment(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->alignment() & Qt::AlignHorizontal_Mask;
    return qobject_cast<const QPushButton*>(control) ? Qt::AlignHCenter : Qt::AlignLeft;
}

// Left and right (exclusive) of the free space on the control's row: the space between the
// nearest siblings beside it, within the window's margins, and at least the control's own.
std::pair<int, int> freeRow(const QWidget* control, const QWidget* parent)
{
    const QRect place = control->geometry();
    int left = WindowMargin;
    int right = parent->width() - WindowMargin;
    for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect there = other->geometry();
        if (other == control || other->isWindow() || !overlaps(there.top(), there.bottom() + 1, place.top(), place.bottom() + 1))
            continue;
        if (there.right() < place.left())
            left = std::max(left, there.right() + 1 + Gap);
        else if (there.left() > place.right())
            right = std::min(right, there.left() - Gap);
    }
    return {std::min(left, place.left()), std::max(right, place.right() + 1)};
}

// The bottom (exclusive) of the free space below the control: the top of the nearest sibling
// under it, or the window's margin, and at least the control's own bottom.
int freeBottom(const QWidget* control, const QWidget* parent)
{
    const QRect place = control->geometry();
    int bottom = parent->height() - WindowMargin;
    for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect there = other->geometry();
        if (other != control && !other->isWindow() && there.top() > place.bottom()
            && overlaps(there.left(), there.right() + 1, place.left(), place.right() + 1))
            bottom = std::min(bottom, there.top() - Gap);
    }
    return std::max(bottom, place.bottom() + 1);
}

void widen(QWidget* control, int needed, std::pair<int, int> row)
{
    const QRect place = control->geometry();
    const int width = std::min(needed, row.second - row.first);
    const Qt::Alignment alignment = textAlignment(control);
    int left = place.left();
    if (alignment & Qt::AlignRight)
        left = place.right() + 1 - width;
    else if (alignment & Qt::AlignHCenter)
        left = place.center().x() - width / 2;
    left = std::clamp(left, row.first, row.second - width);
    control->setGeometry(left, place.top(), width, place.height());
}

// Lets a label that wraps its text grow down into the free space below it, as far as its text
// needs.
void growDown(QLabel* label, const QWidget* parent)
{
    const int needed = label->heightForWidth(label->width());
    if (needed > label->height())
        label->resize(label->width(), std::min(needed, freeBottom(label, parent) - label->y()));
}

}  // namespace

int widthForText(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const int frame = button->width()
            - button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + frame;
    }
    return control->sizeHint().width();
}

void fitTextsIntoFreeRoom(QWidget* parent)
{
    for (QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* label = qobject_cast<QLabel*>(control);
        if (!label && !qobject_cast<QAbstractButton*>(control))
            continue;
        if (label && label->wordWrap()) {
            growDown(label, parent);
            continue;
        }
        const int needed = widthForText(control);
        if (needed <= control->width())
            continue;
        widen(control, needed, freeRow(control, parent));
        if (label && needed > label->width()) {
            label->setWordWrap(true);
            growDown(label, parent);
        }
    }
}
