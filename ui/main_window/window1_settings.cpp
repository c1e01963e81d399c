// The settings handlers of the main window: each control writes its setting and redraws the
// preview when the stamp's look changes; the page-option boxes keep each other consistent.

#include "ui/main_window/window1.h"

#include "core/globals.h"
#include "core/translation.h"
#include "engine/document_numbering.h"
#include "engine/field_number_reading.h"
#include "engine/stamp_vocabulary.h"
#include "ui/dialogs/options_inc.h"
#include "ui/main_window/field_number_writing.h"
#include "ui/widgets/text_fitting.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Whole offsets convert exactly; a fraction is cut off and a value beyond 32 bits is held at
// the nearest end of the range.
qint32 toInt32(double value)
{
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    return static_cast<qint32>(std::clamp(std::trunc(value), lowest, highest));
}

}  // namespace

void Window1::DataTF_TextChange(int index)
{
    if (index == 0) {
        const QString number = DataTF(0)->text();
        noteTypedNumber(number);
        // The middle of the new file names, between the prefix and the suffix fields.
        m_controls.Label15->setText(QStringLiteral(" ") + number + QStringLiteral(" - ..."));
    }
    refreshPreview();
}

void Window1::SizeTF_TextChange(int)
{
    refreshPreview();
}

void Window1::Canvas1_MouseDown()
{
    m_controls.Label10->setText(Translation::dc_instructions());
    refreshPreview();
}

void Window1::SegmentedControl1_Action(int index)
{
    Globals.NBCouleur = index;
    refreshPreview();
}

void Window1::SegmentedControl2_Action(int index)
{
    Globals.Position = index - 2;
    refreshPreview();
}

void Window1::CB_petit_rond_Action()
{
    Globals.fl_petit_rond_trans = m_controls.CB_petit_rond->isChecked();
    refreshPreview();
}

void Window1::CB_gd_rond_Action()
{
    // One box, two settings: the frame of the block stamp, the outer circle of the ring stamp.
    if (currentStampType() == StampType::Block)
        Globals.fl_withFrame = m_controls.CB_gd_rond->isChecked();
    else
        Globals.fl_grand_rond_trans = m_controls.CB_gd_rond->isChecked();
    refreshPreview();
}

void Window1::TextField3_TextChange()
{
    Globals.delta_Y = toInt32(readFieldNumber(m_controls.TextField3->text()));
    refreshPreview();
}

void Window1::TextField4_TextChange()
{
    Globals.angleRot = readFieldNumber(m_controls.TextField4->text());
    refreshPreview();
}

// "All pages" and "Page(s) :" exclude each other; each leaves the consequences of the other
// box's change to that box's handler, which runs as the box changes.
void Window1::CB_all_pages_Action()
{
    const MainWindowControls& c = m_controls;
    Globals.fl_allPages = c.CB_all_pages->isChecked();
    if (Globals.fl_allPages) {
        c.CB_increment->setEnabled(true);
        c.CB_que_pages->setChecked(false);
        c.TextField1->clear();
    } else {
        c.CB_increment->setEnabled(false);
        if (!c.CB_que_pages->isChecked())
            c.TextField1->setText(QStringLiteral("1"));
    }
}

void Window1::CB_que_pages_Action()
{
    const MainWindowControls& c = m_controls;
    if (c.CB_que_pages->isChecked()) {
        c.CB_all_pages->setChecked(false);
        if (c.TextField1->text().isEmpty())
            c.TextField1->setText(QStringLiteral("1"));
    } else if (!c.CB_all_pages->isChecked()) {
        c.TextField1->setText(QStringLiteral("1"));
    }
    c.TextField1->setEnabled(c.CB_que_pages->isChecked());
}

void Window1::CB_increment_Action()
{
    Globals.fl_Increment = m_controls.CB_increment->isChecked();
}

void Window1::CB_add_Action()
{
    Globals.fl_change_nom = m_controls.CB_add->isChecked();
    if (!Globals.fl_change_nom)
        m_userServices.showMessage(Translation::dc_not_same_folder());
}

void Window1::TextField2_TextChange()
{
    Globals.prefixName = m_controls.TextField2->text();
}

void Window1::TextField6_TextChange()
{
    Globals.postfixName = m_controls.TextField6->text();
}

void Window1::BevelButton1_Action()
{
    Options_Inc dialog(this);
    dialog.exec();
}

void Window1::refreshPreview()
{
    m_controls.Canvas1->update();
}

void Window1::UpdateTF()
{
    const MainWindowControls& c = m_controls;
    const bool blockStamp = currentStampType() == StampType::Block;
    for (int i = RingLineCount + 1; i <= LineCount; ++i) {
        DataTF(i)->setVisible(blockStamp);
        SizeTF(i)->setVisible(blockStamp);
    }
    showLine3And4Cues(c, blockStamp);
    if (blockStamp) {
        c.Label11->setText(Translation::dc_circle());
        c.CB_gd_rond->setText(Translation::dc_with_frame());
        c.CB_gd_rond->setChecked(Globals.fl_withFrame);
    } else {
        Globals.type_Tampon = int(StampType::Ring);
        c.Label11->setText(Translation::dc_circles());
        c.CB_gd_rond->setText(QStringLiteral("transparent"));
        c.CB_gd_rond->setChecked(Globals.fl_grand_rond_trans);
    }
    fitTextsIntoFreeRoom(m_content);  // the captions of the other stamp type
    c.TextField3->setText(writeFieldNumber(Globals.delta_Y));
    c.TextField4->setText(writeFieldNumber(Globals.angleRot));
    refreshPreview();
    c.Canvas2->update();
    c.Canvas3->update();
}
