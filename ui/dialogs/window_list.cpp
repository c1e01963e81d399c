/*
 * Implements the list-of-pieces tool window: a read-only text area showing Globals.list_pieces and
 * a reset button that empties that list after a confirmation. The text is reloaded each time the
 * window is activated, and the layout is redone on every resize from fixed margins. The close box
 * normally only hides the window and clears the menu item's check mark. The file-level
 * applicationQuitting flag, set through setApplicationQuitting before quitting, lets the close go
 * through instead.
 */
#include "ui/dialogs/window_list.h"

#include "core/globals.h"
#include "core/translation.h"
#include "ui/widgets/text_fitting.h"

#include <QAction>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// File-level, so the single static setter reaches it without an instance.
bool applicationQuitting = false;

// The text area keeps these margins to the window's edges and the button its corner, at any
// window size (the places at the creation size 300 x 400: area 10,10 280x348, button 190,370).
constexpr int areaMargin = 10;
// Covers the 12-pixel gap, the button's 20 pixels and its 10-pixel margin: at 400 high the area
// ends at 358 and the button spans 370 to 390.
constexpr int areaBottomMargin = 42;
constexpr int buttonWidth = 100;
constexpr int buttonHeight = 20;
constexpr int buttonMargin = 10;

}  // namespace

Window_list::Window_list(QAction* listMenuItem, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_listMenuItem(listMenuItem)
    , m_textArea(new QPlainTextEdit(this))
    , m_resetButton(new QPushButton(Translation::dc_reset_list(), this))
{
    setWindowTitle(Translation::dc_list_pieces());
    resize(300, 400);
    setMinimumSize(200, 250);
    setMaximumSize(32000, 32000);

    m_textArea->setObjectName(QStringLiteral("TextArea1"));
    m_textArea->setReadOnly(true);
    m_textArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus on to the button instead of being typed into the area.
    m_textArea->setTabChangesFocus(true);
    QPalette blackOnWhite = m_textArea->palette();
    blackOnWhite.setColor(QPalette::Base, Qt::white);
    blackOnWhite.setColor(QPalette::Text, Qt::black);
    m_textArea->setPalette(blackOnWhite);
    // Initial fill; later refreshes come from activation or from the form's setListText.
    m_textArea->setPlainText(Globals.list_pieces);

    m_resetButton->setObjectName(QStringLiteral("PushButton1"));
    m_resetButton->setAutoDefault(false);
    connect(m_resetButton, &QPushButton::clicked, this, &Window_list::PushButton1_Action);
}

void Window_list::setApplicationQuitting(bool quitting)
{
    applicationQuitting = quitting;
}

bool Window_list::event(QEvent* event)
{
    // The list may have grown while the window was in the background.
    if (event->type() == QEvent::WindowActivate)
        m_textArea->setPlainText(Globals.list_pieces);
    // Set on the first Show and never cleared.
    if (event->type() == QEvent::Show)
        m_wasShown = true;
    return QWidget::event(event);
}

void Window_list::resizeEvent(QResizeEvent* event)
{
    // At 300 x 400 this gives 10,10 280x348.
    m_textArea->setGeometry(areaMargin, areaMargin, width() - 2 * areaMargin, height() - areaMargin - areaBottomMargin);
    // The button widens to the left for a caption that needs more than its width.
    const int resetWidth = std::max(buttonWidth, widthForText(m_resetButton));
    // The right edge stays 10 from the window's edge: at width 300 and a 100-wide button, x is
    // 190.
    m_resetButton->setGeometry(width() - buttonMargin - resetWidth, height() - buttonMargin - buttonHeight, resetWidth, buttonHeight);
    QWidget::resizeEvent(event);
}

void Window_list::closeEvent(QCloseEvent* event)
{
    // The window closes for real and the menu mark is left as it is.
    if (applicationQuitting) {
        event->accept();
        return;
    }
    // The QPointer is null if the action was deleted, and the mark is then skipped.
    if (m_listMenuItem)
        m_listMenuItem->setChecked(false);
    hide();
    // Ignoring the event keeps the window alive with its state, so it can be shown again.
    event->ignore();
}

void Window_list::PushButton1_Action()
{
    // Nothing to clear, so no confirmation is shown.
    if (Globals.list_pieces.isEmpty())
        return;
    QMessageBox confirmation(QMessageBox::Critical, QString(), Translation::dc_MsgRAZList(),
                             QMessageBox::Ok | QMessageBox::Cancel, this);
    confirmation.setDefaultButton(QMessageBox::Ok);
    // Cancel or Escape leave the list untouched.
    if (confirmation.exec() != QMessageBox::Ok)
        return;
    Globals.list_pieces.clear();
    // The area is cleared directly because it reloads the list only on activation.
    m_textArea->clear();
}
