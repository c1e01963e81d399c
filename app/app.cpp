#include "app/app.h"

#include "app/menu_bar1.h"
#include "core/globals.h"
#include "core/translation.h"
#include "ui/dialogs/w_about.h"
#include "ui/dialogs/window_list.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QMessageBox>

App::App()
    : m_menuBar(new MenuBar1)
{
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        Window_list::setApplicationQuitting(true);
        Event_Close();
    });
    qApp->installEventFilter(this);
}

// A window that took the menu bar deletes it; one that nobody took is the application's.
App::~App()
{
    if (m_menuBar && !m_menuBar->parent())
        delete m_menuBar;
}

MenuBar1* App::menuBar() const
{
    return m_menuBar;
}

void App::addMenuHandlers()
{
    connect(m_menuBar->item(QStringLiteral("MAbout")), &QAction::triggered, this, [this] { _MAbout_Action(); });
    QAction* listPieces = m_menuBar->item(QStringLiteral("EditListPieces"));
    connect(listPieces, &QAction::triggered, this, [this, listPieces](bool checked) {
        // A checkable item has already turned its mark over; the handler decides by the mark as
        // it was before the click.
        listPieces->setChecked(!checked);
        _EditListPieces_Action();
    });
    connect(m_menuBar->item(QStringLiteral("FileQuit")), &QAction::triggered, this, &App::closeMainWindow);
}

// The system's request to quit would close the windows in no particular order, the list window
// perhaps before the main window records it; it goes the way of the Quit item instead.
bool App::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::Quit) {
        closeMainWindow();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The main window is the window that holds the menu bar; without one the application quits at once.
void App::closeMainWindow()
{
    QWidget* mainWindow = m_menuBar ? m_menuBar->window() : nullptr;
    if (mainWindow && mainWindow != m_menuBar)
        mainWindow->close();
    else
        quit();
}

bool App::_MAbout_Action()
{
    WAbout about(QApplication::activeWindow());
    about.exec();
    return true;
}

bool App::_EditListPieces_Action()
{
    QAction* mark = m_menuBar->item(QStringLiteral("EditListPieces"));
    auto* list = qobject_cast<QWidget*>(Globals.mWindow_List.data());
    if (!mark || !list)
        return true;
    if (mark->isChecked()) {
        list->hide();
        mark->setChecked(false);
    } else {
        list->show();
        mark->setChecked(true);
    }
    return true;
}

void App::Event_Close()
{
    if (Globals.list_pieces.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(Globals.list_pieces, QClipboard::Clipboard);
    QMessageBox::information(nullptr, QApplication::applicationName(), Translation::dc_list_copied());
}

void App::quit()
{
    Window_list::setApplicationQuitting(true);
    QCoreApplication::exit(0);
}
