#include "app/app.h"
#include "app/application_font.h"
#include "app/application_icon.h"
#include "app/file_types1.h"
#include "app/menu_bar1.h"
#include "app/qt_translation.h"
#include "core/allocator_tuning.h"
#include "core/program_end.h"
#include "ui/main_window/window1.h"

#include <QApplication>

namespace {

// Start-up in its fixed order: the document type, the application object with its menu bar
// and handlers, then the main window, which opens itself; then the event loop until the quit.
// Before them, what every window shares: the font, the icon, and Qt's own texts in the
// language of the program's. Returns the event loop's exit status once the windows and the
// application are closed (the application hands the clipboard's text on as it closes).
int runApplication(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ombrelo"));
    // Ties the windows to the installed desktop entry, whose icon a Wayland desktop shows; an X11
    // desktop shows the windows' own icon, set below.
    QGuiApplication::setDesktopFileName(QStringLiteral("ombrelo"));
    QApplication::setFont(applicationFont());
    QApplication::setWindowIcon(applicationIcon());
    const QtTranslation qtTexts;
    FileTypes1::_Initialize();
    App app;
    app.addMenuHandlers();

    WindowEnvironment environment = WindowEnvironment::system(FileTypes1::pPdf().name);
    environment.quitApplication = [&app] { app.quit(); };
    Window1 window(app.menuBar(), environment);
    window.Event_Open();
    window.show();
    return QApplication::exec();
}

}  // namespace

// Quitting does not wait for the documents still being freed: the process ends with them.
int main(int argc, char** argv)
{
    tuneAllocator();
    endProgram(runApplication(argc, argv));
}
