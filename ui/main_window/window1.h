#pragma once

#include "ui/main_window/main_window_controls.h"
#include "ui/main_window/main_window_stamp_form.h"
#include "ui/main_window/main_window_user_services.h"
#include "ui/main_window/window_environment.h"

#include <QMainWindow>

class QAction;
class QMenuBar;
class QMimeData;

// The main window: the stamp's texts and options, the live preview, the destination folder,
// and the drop of PDF files (or File > Open) that runs the stamping job.
//
// A control's handler runs whenever its value or text changes, whether the user or the program
// changes it, and not when it is set to the value it already holds: the handlers are connected
// to Qt's change signals (textChanged, toggled, a segment becoming selected), which behave so.
// The page-option boxes and the opening rely on it.
//
// The window is split by concern: window1.cpp (building), window1_settings.cpp (the settings
// handlers), window1_drop.cpp (drop, File > Open, folder chooser), window1_opening.cpp
// (opening and closing). What the stamping job reads and asks goes through the window's stamp
// form (over its controls) and its user services (over its environment).
class Window1 : public QMainWindow {
    Q_OBJECT
public:
    // Takes the application's menu bar and attaches the "FileOpen" item's handler to it. No
    // control handler runs while the window is built.
    Window1(QMenuBar* menuBar, WindowEnvironment environment);
    ~Window1() override;

    // The opening: defaults, preference file, controls from the settings, accepted drops, the
    // colour and position segments and the list window, in this order. Called once, after
    // building and before the window is shown.
    void Event_Open();

    const MainWindowControls& controls() const { return m_controls; }
    QLineEdit* DataTF(int index) const;
    QLineEdit* SizeTF(int index) const;
    // The menu item "EditListPieces" of the window's menu bar, or null.
    QAction* EditListPieces() const;

    // Adapts the window to Globals.type_Tampon (any value but 1 becomes 2), shows the offset
    // and the angle, and redraws the preview and the choosers.
    void UpdateTF();
    // Asks until a writable folder is chosen or the user cancels, and stores the answer in
    // Globals.dest_folder (empty on cancel).
    void do_choose_Folder();
    // File > Open: stamps the one file picked. Always true: the command is handled.
    bool _FileOpen_Action();

    // The stamp fields as the preview reads them.
    StampFields stampFields() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void connectHandlers();
    void AddMenuHandlers();
    void Event_Close();

    void DataTF_TextChange(int index);
    void SizeTF_TextChange(int index);
    void Canvas1_MouseDown();
    void SegmentedControl1_Action(int index);
    void SegmentedControl2_Action(int index);
    void CB_petit_rond_Action();
    void CB_gd_rond_Action();
    void DestinationButton_Action();
    void CB_all_pages_Action();
    void CB_increment_Action();
    void CB_add_Action();
    void CB_que_pages_Action();
    void TextField2_TextChange();
    void TextField3_TextChange();
    void TextField4_TextChange();
    void BevelButton1_Action();
    void TextField6_TextChange();

    void refreshPreview();
    void numberFiles(const QStringList& files);
    bool holdsAcceptedDocument(const QMimeData* data) const;

    WindowEnvironment m_environment;
    bool m_listBoundsRestored = false;  // the list window got its bounds from the preference file
    QWidget* m_content;
    MainWindowControls m_controls;
    MainWindowStampForm m_stampForm;
    MainWindowUserServices m_userServices;
};
