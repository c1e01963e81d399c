// What the stamping job reads from the main window and asks of the user through it.

#include "ui/main_window/window1.h"

#include "core/globals.h"
#include "ui/dialogs/pdf_error_dialog.h"
#include "ui/dialogs/window_list.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>

QString Window1::dataText(int index) const
{
    return DataTF(index)->text();
}

// The number field's textChanged handler runs from this call, so the preview is also refreshed.
void Window1::setNumberText(const QString& text)
{
    // Runs the number field's handler, so the separator and Label15 follow the new number.
    DataTF(0)->setText(text);
}

QString Window1::sizeText(int index) const
{
    return SizeTF(index)->text();
}

void Window1::selectSizeField(int index)
{
    SizeTF(index)->setFocus();
    // The field takes the focus before its text is selected, so the user sees the size to correct
    // and typing replaces it.
    SizeTF(index)->setSelection(0, 256);
}

bool Window1::allPagesTicked() const
{
    return m_controls.CB_all_pages->isChecked();
}

bool Window1::incrementTicked() const
{
    return m_controls.CB_increment->isChecked();
}

bool Window1::onlyPagesTicked() const
{
    return m_controls.CB_que_pages->isChecked();
}

QString Window1::pageListText() const
{
    return m_controls.TextField1->text();
}

void Window1::setPageListText(const QString& text)
{
    m_controls.TextField1->setText(text);
}

void Window1::setResultText(const QString& text)
{
    m_controls.Label10->setText(text);
}

void Window1::refreshPreview()
{
    m_controls.Canvas1->update();
}

// Without a list window, or when the global holds another kind of window, the text is dropped.
void Window1::setListText(const QString& text)
{
    if (auto* list = qobject_cast<Window_list*>(Globals.mWindow_List.data()))
        list->TextArea1()->setPlainText(text);
}

// Blocks until the user closes the box; it uses the window's title as its caption.
void Window1::showMessage(const QString& text)
{
    QMessageBox::information(this, windowTitle(), text);
}

// Nothing is returned: the chosen folder, or empty on cancel, ends up in Globals.dest_folder.
void Window1::chooseDestinationFolder()
{
    do_choose_Folder();
}

void Window1::openInDefaultViewer(const QString& path)
{
    m_environment.openInViewer(path);
}

UserServices::PdfErrorAnswer Window1::askAboutPdfError(bool isWarning, const QString& message,
                                                       const QString& explanation)
{
    return ::askAboutPdfError(this, isWarning, message, explanation);
}
