#include "main_window_fixture.h"

#include "core/globals.h"
#include "core/translation.h"
#include "ui/main_window/segmented_control.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class Window1ControlsTest : public MainWindowTest {};

QRect windowPlace(const QWidget* control, const QWidget* content)
{
    return QRect(control->mapTo(content, QPoint(0, 0)), control->size());
}

// Guards against a window that starts in another state than the user is promised, or one in
// which building ran handlers (they would have filled Label15 and the settings).
TEST_F(Window1ControlsTest, StatesRightAfterBuilding)
{
    build();
    const MainWindowControls& c = controls();
    EXPECT_EQ(window().windowTitle(), "Ombrelo : Digital stamp for pdf files");
    EXPECT_EQ(c.SegmentedControl1->selectedIndex(), 0);
    EXPECT_EQ(c.SegmentedControl2->selectedIndex(), 2);
    for (QCheckBox* box : {c.CB_petit_rond, c.CB_gd_rond, c.CB_all_pages, c.CB_increment, c.CB_add, c.CB_que_pages})
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
    EXPECT_FALSE(c.CB_increment->isEnabled());
    EXPECT_FALSE(c.TextField1->isEnabled());
    EXPECT_EQ(c.TextField1->text(), "1");
    const QStringList sizes = {"20", "14", "12", "10", "10", "10", "10"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(window().SizeTF(i)->text(), sizes[i]);
        EXPECT_TRUE(window().DataTF(i)->text().isEmpty());
    }
    EXPECT_EQ(window().DataTF(1)->placeholderText(), "ME & OTHERS LLP");
    EXPECT_EQ(window().DataTF(3)->placeholderText(), "42 Bd du Palais");
    EXPECT_EQ(window().DataTF(4)->placeholderText(), "75000 PARIS");
    EXPECT_EQ(c.Dest_Label->text(), "Untitled");
    EXPECT_EQ(c.Dest_Label->toolTip(), "Destination folder for numbered pdf files");
    for (const QString& empty : {c.Label15->text(), c.TextField2->text(), c.TextField3->text(),
                                 c.TextField4->text(), c.TextField6->text()})
        EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(c.Label10->text(), Translation::dc_instructions());
    EXPECT_TRUE(Globals.prefixName.isEmpty());
    EXPECT_EQ(Globals.NBCouleur, 0);
    EXPECT_EQ(Globals.Position, 0);
}

// Guards against controls out of their places, the nested ones (inside the preview and the
// type box) in particular.
TEST_F(Window1ControlsTest, PlacesInWindowCoordinates)
{
    build();
    const MainWindowControls& c = controls();
    QWidget* content = window().centralWidget();
    EXPECT_EQ(windowPlace(c.Label7, content), QRect(20, -5, 147, 31));
    EXPECT_EQ(windowPlace(window().DataTF(0), content), QRect(138, 38, 105, 22));
    EXPECT_EQ(windowPlace(window().SizeTF(6), content), QRect(371, 195, 80, 22));
    EXPECT_EQ(windowPlace(c.Canvas1, content), QRect(20, 280, 740, 223));
    EXPECT_EQ(windowPlace(c.Label10, content), QRect(107, 376, 567, 127));
    EXPECT_EQ(windowPlace(c.Canvas2, content), QRect(487, 29, 118, 79));
    EXPECT_EQ(windowPlace(c.Canvas3, content), QRect(624, 29, 118, 79));
    EXPECT_EQ(windowPlace(c.SegmentedControl2, content), QRect(469, 167, 285, 24));
    EXPECT_EQ(windowPlace(c.BevelButton1, content), QRect(740, 222, 18, 22));
    EXPECT_EQ(windowPlace(c.TextField6, content), QRect(361, 251, 90, 22));
}

// Guards against a window that can change its width, or controls that do not follow its height.
TEST_F(Window1ControlsTest, OnlyThePreviewAndTheResultLabelGrowWithTheHeight)
{
    open();
    QWidget* content = window().centralWidget();
    const QRect numberPlace = window().DataTF(0)->geometry();
    window().resize(1200, 200);
    QApplication::processEvents();
    EXPECT_EQ(content->size(), QSize(780, 496));
    EXPECT_EQ(controls().Canvas1->height(), 216);
    EXPECT_EQ(controls().Label10->height(), 120);
    window().resize(780, window().height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(controls().Canvas1->height(), 316);
    EXPECT_EQ(controls().Label10->height(), 220);
    EXPECT_EQ(windowPlace(controls().Label10, content).top(), 376);
    EXPECT_EQ(window().DataTF(0)->geometry(), numberPlace);
}

// Guards against a window that the window manager lets the user widen (or narrow) beyond its
// content, into a band that nothing paints: the limits belong to the window, not only to its
// content.
TEST_F(Window1ControlsTest, WindowManagerGetsAFixedWidthAndAFreeHeight)
{
    open();
    const int menuHeight = window().menuBar()->height();
    EXPECT_EQ(window().minimumSize(), QSize(780, 496 + menuHeight));
    EXPECT_EQ(window().maximumSize(), QSize(780, 32000 + menuHeight));
    const QWindow* handle = window().windowHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->minimumSize().width(), 780);
    EXPECT_EQ(handle->maximumSize().width(), 780);
    EXPECT_LT(handle->minimumSize().height(), handle->maximumSize().height());
}

// Guards against a tab order that jumps around the window instead of following its rows.
TEST_F(Window1ControlsTest, TabOrderFollowsTheRows)
{
    build();
    const MainWindowControls& c = controls();
    std::vector<QWidget*> expected;
    for (int i = 0; i < 7; ++i)
        expected.push_back(window().DataTF(i));
    for (int i = 0; i < 7; ++i)
        expected.push_back(window().SizeTF(i));
    for (int i = 0; i <= 4; ++i)
        expected.push_back(c.SegmentedControl1->segment(i));
    for (int i = 0; i <= 4; ++i)
        expected.push_back(c.SegmentedControl2->segment(i));
    for (QWidget* control : std::initializer_list<QWidget*>{
             c.CB_petit_rond, c.CB_gd_rond, c.DestinationButton, c.CB_all_pages, c.CB_increment, c.CB_add,
             c.CB_que_pages, c.TextField1, c.TextField2, c.TextField3, c.TextField4, c.BevelButton1, c.TextField6})
        expected.push_back(control);

    std::vector<QWidget*> chain;
    QWidget* next = window().DataTF(0);
    do {
        if (next->focusPolicy() & Qt::TabFocus)
            chain.push_back(next);
        next = next->nextInFocusChain();
    } while (next != window().DataTF(0));
    EXPECT_EQ(chain, expected);
}

}  // namespace
