#pragma once

#include "engine/user_services.h"

struct MainWindowControls;
struct WindowEnvironment;
class QWidget;

// The user services of the main window: message boxes and the PDF error dialog over the
// window, the folder chooser and the default viewer of its environment.
class MainWindowUserServices : public UserServices {
public:
    // The window, its environment and its controls outlive these services.
    MainWindowUserServices(QWidget* window, const WindowEnvironment& environment, const MainWindowControls& controls);

    // A message box titled with the window's title.
    void showMessage(const QString& text) override;
    // Asks until a writable folder is chosen or the user cancels; each unusable answer beeps
    // twice, and one that is not a cancel also asks for another folder. Dest_Label shows the
    // outcome: the chosen folder's name, or "Select a destination folder".
    QString chooseDestinationFolder() override;
    void openInDefaultViewer(const QString& path) override;
    PdfErrorAnswer askAboutPdfError(bool isWarning, const QString& message, const QString& explanation) override;

private:
    QWidget* m_window;
    const WindowEnvironment& m_environment;
    const MainWindowControls& m_controls;
};
