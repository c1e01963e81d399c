// The opening and the closing of the main window: the settings come from the preference file
// into the controls, and go back into it when the window closes, which ends the program.

#include "ui/main_window/window1.h"

#include "core/globals.h"
#include "core/translation.h"
#include "ui/dialogs/window_list.h"
#include "ui/main_window/preference_file.h"
#include "ui/main_window/segmented_control.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStandardPaths>

namespace {

// The user's Desktop, or no destination where there is no Desktop folder (the first drop
// then asks for one).
QString desktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(desktop).isDir() ? desktop : QString();
}

// The stamp lines 1 to 6 and the seven sizes, as the preference file keeps them.
StoredWindowValues storedFields(const MainWindowControls& c)
{
    StoredWindowValues stored{};
    for (size_t i = 0; i < stored.lines.size(); ++i)
        stored.lines[i] = c.DataTF[i + 1]->text();
    for (size_t i = 0; i < stored.sizes.size(); ++i)
        stored.sizes[i] = c.SizeTF[i]->text();
    return stored;
}

}  // namespace

void Window1::Event_Open()
{
    const MainWindowControls& c = m_controls;
    Globals.prefixName = Translation::dc_Piece_spc();
    Globals.dest_folder = desktopFolder();

    // Fields that the file does not hold keep their texts.
    StoredWindowValues stored = storedFields(c);
    const bool optionKeyHeld = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    PreferenceFile::read(stored, optionKeyHeld, [this](const QString& text) { m_userServices.showMessage(text); });
    for (size_t i = 0; i < stored.lines.size(); ++i)
        c.DataTF[i + 1]->setText(stored.lines[i]);
    for (size_t i = 0; i < stored.sizes.size(); ++i)
        c.SizeTF[i]->setText(stored.sizes[i]);

    c.CB_petit_rond->setChecked(Globals.fl_petit_rond_trans);
    c.CB_add->setChecked(Globals.fl_change_nom);
    UpdateTF();
    showDestination(c, Globals.dest_folder);
    c.TextField2->setText(Globals.prefixName);
    c.TextField6->setText(Globals.postfixName);
    c.CB_all_pages->setChecked(Globals.fl_allPages);
    c.CB_increment->setChecked(Globals.fl_Increment);
    setAcceptDrops(true);

    if (Globals.NBCouleur < 0 || Globals.NBCouleur > c.SegmentedControl1->lastIndex())
        Globals.NBCouleur = 0;
    c.SegmentedControl1->setSelectedIndex(Globals.NBCouleur);
    if (Globals.Position < -2 || Globals.Position + 2 > c.SegmentedControl2->lastIndex())
        Globals.Position = 0;
    c.SegmentedControl2->setSelectedIndex(Globals.Position + 2);

    auto* list = new Window_list(EditListPieces(), this);
    Globals.mWindow_List = list;
    m_listBoundsRestored = stored.listHeight >= 1 && stored.listWidth >= 1;
    if (m_listBoundsRestored)
        list->setGeometry(stored.listLeft, stored.listTop, stored.listWidth, stored.listHeight);
    if (stored.listShown) {
        if (QAction* mark = EditListPieces())
            mark->setChecked(true);
        list->show();
    }
}

void Window1::closeEvent(QCloseEvent* event)
{
    Event_Close();
    event->accept();
}

void Window1::Event_Close()
{
    StoredWindowValues stored = storedFields(m_controls);
    // A list window never shown and never given stored bounds has no place of its own yet
    // (Qt reports 0,0): its bounds are stored as empty, so that the next start keeps its
    // default placement instead of pinning it to the screen's corner.
    auto* list = qobject_cast<Window_list*>(Globals.mWindow_List.data());
    stored.listShown = list && list->isVisible();
    if (list && (m_listBoundsRestored || list->wasShown())) {
        stored.listTop = list->geometry().top();
        stored.listLeft = list->geometry().left();
        stored.listHeight = list->geometry().height();
        stored.listWidth = list->geometry().width();
    }
    PreferenceFile::write(stored, [this](const QString& text) { m_userServices.showMessage(text); });
    m_environment.quitApplication();
}
