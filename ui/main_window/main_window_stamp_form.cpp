/*
 * Gives the stamping code a narrow view of the main-window form through the shared controls. It
 * reads data and size texts by field index, sets the number, the page list and the result text,
 * and selects a size field. It also schedules a preview repaint and writes the list window's text.
 */
#include "ui/main_window/main_window_stamp_form.h"

#include "core/globals.h"
#include "ui/dialogs/window_list.h"
#include "ui/main_window/main_window_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

MainWindowStampForm::MainWindowStampForm(const MainWindowControls& controls)
    : m_controls(controls)
{
}

QString MainWindowStampForm::dataText(int index) const
{
    // std::array::at throws std::out_of_range for an index outside 0 to FieldCount - 1.
    return m_controls.DataTF.at(static_cast<size_t>(index))->text();
}

void MainWindowStampForm::setNumberText(const QString& text)
{
    m_controls.DataTF[0]->setText(text);
}

QString MainWindowStampForm::sizeText(int index) const
{
    return m_controls.SizeTF.at(static_cast<size_t>(index))->text();
}

void MainWindowStampForm::selectSizeField(int index)
{
    QLineEdit* field = m_controls.SizeTF.at(static_cast<size_t>(index));
    field->setFocus();
    // Focuses the field and selects its text from the start, so the next typing replaces it.
    field->setSelection(0, 256);
}

bool MainWindowStampForm::onlyPagesTicked() const
{
    return m_controls.CB_que_pages->isChecked();
}

QString MainWindowStampForm::pageListText() const
{
    return m_controls.TextField1->text();
}

void MainWindowStampForm::setPageListText(const QString& text)
{
    m_controls.TextField1->setText(text);
}

void MainWindowStampForm::setResultText(const QString& text)
{
    m_controls.Label10->setText(text);
}

void MainWindowStampForm::refreshPreview()
{
    // update only schedules a repaint; the preview reads its fields when it is painted.
    m_controls.Canvas1->update();
}

void MainWindowStampForm::setListText(const QString& text)
{
    // When the list window is gone or is not a Window_list, the cast yields null and nothing is
    // written.
    if (auto* list = qobject_cast<Window_list*>(Globals.mWindow_List.data()))
        list->TextArea1()->setPlainText(text);
}
