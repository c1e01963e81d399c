#include "app/app.h"

#include "app/menu_bar1.h"
#include "core/globals.h"
#include "core/translation.h"
#include "ui/dialogs/w_about.h"
#include "ui/dialogs/window_list.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>

App::App()
    : m_menuBar(new MenuBar1)
{
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        Window_list::setApplicationQuitting(true);
        Event_Close();
    });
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
    // Quit closes the main window (the window that holds the menu bar), whose closing saves the
    // preferences before it quits.
    connect(m_menuBar->item(QStringLiteral("FileQuit")), &QAction::triggered, this, [this] {
        QWidget* mainWindow = m_menuBar->window();
        if (mainWindow != m_menuBar)
            mainWindow->close();
        else
            quit();
    });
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
