#pragma once

#include "support/dialog_answerer.h"
#include "support/fresh_globals.h"
#include "support/qt_printers.h"
#include "support/scoped_home.h"
#include "ui/main_window/window1.h"

#include <QStringList>

#include <memory>

// A main window built with the real menu bar, whose dialogs, viewer and quit request are
// answered by the test: chooseFolder and chooseFile hand out the queued answers (empty = the
// user cancels), chooseFolder keeps the folder it opened at, the files opened in the viewer and
// the quit requests are counted. Every modal dialog is closed by the DialogAnswerer, which keeps
// the messages shown. The home folder is an empty temporary folder for each test.
class MainWindowTest : public FreshGlobals {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the window (not opened, not shown).
    void build();
    // Builds the window, runs its opening and shows it on the offscreen screen.
    void open();

    Window1& window() { return *m_window; }
    const MainWindowControls& controls() { return m_window->controls(); }

    QStringList folderAnswers;
    QStringList fileAnswers;
    QStringList folderStarts;  // the folder each chooser opened at
    QStringList openedInViewer;
    int quitRequests = 0;
    DialogAnswerer modals;
    ScopedHome home;

private:
    std::unique_ptr<Window1> m_window;
};
