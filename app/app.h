#pragma once

#include <QObject>
#include <QPointer>

class MenuBar1;

// The application object: it owns the menu bar until a window takes it, answers the menu items
// "MAbout" (the About window), "EditListPieces" (shows or hides the list window with its check
// mark) and "FileQuit", and, when the application closes, puts the list of stamped pieces on
// the clipboard.
//
// Every way of quitting (the Quit item, the system's quit request) closes the main window
// first: its closing saves the preferences with the list window still as the user left it, and
// then asks the application to quit.
class App : public QObject {
    Q_OBJECT
public:
    App();
    ~App() override;

    // The menu bar, to be given to the main window.
    MenuBar1* menuBar() const;
    // Binds "MAbout", "EditListPieces" and "FileQuit" to their handlers.
    void addMenuHandlers();

    // Shows the About window modally. Always true: the command is handled.
    bool _MAbout_Action();
    // Hides the list window and clears the mark when the mark is set, otherwise shows it and sets
    // the mark. Changes nothing when there is no list window. Always true.
    bool _EditListPieces_Action();
    // The closing step: a non-empty list of pieces goes to the clipboard as plain text, and a
    // message says so; an empty list leaves the clipboard as it was.
    void Event_Close();
    // Lets the list window close and ends the event loop with exit status 0.
    void quit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeMainWindow();

    QPointer<MenuBar1> m_menuBar;
};
