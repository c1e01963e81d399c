/*
 * Gives UI tests a main window whose folder and file choosers, viewer and quit are served by
 * answers queued in the fixture and recorded there.
 */
#include "main_window_fixture.h"

#include "app/menu_bar1.h"

void MainWindowTest::SetUp()
{
    FreshGlobals::SetUp();
    modals.clear();
}

void MainWindowTest::TearDown()
{
    // The window is destroyed before FreshGlobals resets the globals it was built with.
    m_window.reset();
    FreshGlobals::TearDown();
}

void MainWindowTest::build()
{
    WindowEnvironment environment;
    environment.documentType = QStringLiteral("application/pdf");
    environment.chooseFolder = [this](QWidget*, const QString& startFolder) {
        folderStarts.append(startFolder);
        // Answers are used first in, first out; once none are left, the chooser returns an empty
        // path.
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    };
    environment.chooseFile = [this](QWidget*, const QString&) {
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    };
    environment.openInViewer = [this](const QString& path) { openedInViewer.append(path); };
    environment.quitApplication = [this] { ++quitRequests; };
    m_window = std::make_unique<Window1>(new MenuBar1, environment);
}

void MainWindowTest::open()
{
    build();
    m_window->Event_Open();
    m_window->show();
}
