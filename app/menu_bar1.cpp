/*
 * Builds the File and Edit menus, naming every menu, item and separator so that callers find them
 * with findChild. Undo to Delete have no target of their own: when triggered, each finds the
 * widget with keyboard focus and, if it is a line edit or a plain or rich text area, makes the
 * matching call on it. Open, Quit, List of pieces and About get no handler here.
 */
#include "app/menu_bar1.h"

#include "core/translation.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

QAction* addItem(QMenu* menu, const char* name, const QString& text, const QString& shortcut = {})
{
    auto* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    // An empty shortcut string gives an empty key sequence, so the item has no shortcut.
    action->setShortcut(QKeySequence(shortcut));
    return action;
}

void addNamedSeparator(QMenu* menu, const char* name)
{
    // Separators are named too, so they can be found like items.
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

// The standard edit commands, carried out on whichever text control has the focus.
enum class EditCommand { Undo, Cut, Copy, Paste, Delete };

// Delete clears the selection, as the standard command does, and nothing when there is none.
// Read-only text is left alone: a text area's cursor would edit past its read-only flag, and
// the list of pieces must not lose lines.
void deleteSelection(QLineEdit* field)
{
    // The selection check matters: QLineEdit::del with nothing selected deletes the character
    // after the cursor.
    if (field->hasSelectedText() && !field->isReadOnly())
        field->del();
}

template <typename TextEdit>
void deleteSelection(TextEdit* edit)
{
    // removeSelectedText does nothing when there is no selection, so no check is needed here.
    if (!edit->isReadOnly())
        edit->textCursor().removeSelectedText();
}

template <typename TextControl>
void applyTo(TextControl* control, EditCommand command)
{
    switch (command) {
    case EditCommand::Undo: control->undo(); break;
    case EditCommand::Cut: control->cut(); break;
    case EditCommand::Copy: control->copy(); break;
    case EditCommand::Paste: control->paste(); break;
    case EditCommand::Delete: deleteSelection(control); break;
    }
}

void applyToFocus(EditCommand command)
{
    QWidget* focus = QApplication::focusWidget();
    // With no focused widget the casts of null fail, so nothing happens; a widget of any other
    // type is ignored too.
    if (auto* field = qobject_cast<QLineEdit*>(focus))
        applyTo(field, command);
    else if (auto* area = qobject_cast<QPlainTextEdit*>(focus))
        applyTo(area, command);
    else if (auto* area = qobject_cast<QTextEdit*>(focus))
        applyTo(area, command);
}

void bindEditCommand(QAction* action, EditCommand command)
{
    QObject::connect(action, &QAction::triggered, action, [command] { applyToFocus(command); });
}

}  // namespace

MenuBar1::MenuBar1(QWidget* parent)
    : QMenuBar(parent)
{
    Untitled0();
    Untitled1();
}

QAction* MenuBar1::item(const QString& name) const
{
    return findChild<QAction*>(name);
}

void MenuBar1::Untitled0()
{
    QMenu* fileMenu = addMenu(Translation::dc_File());
    fileMenu->setObjectName(QStringLiteral("FileMenu"));
    // The menu's own action gets the same name, so item("FileMenu") finds the menu title as well.
    fileMenu->menuAction()->setObjectName(QStringLiteral("FileMenu"));
    addItem(fileMenu, "FileOpen", Translation::dc_open(), QStringLiteral("Ctrl+O"));
    QAction* quit = addItem(fileMenu, "FileQuit", Translation::dc_Quit(), QStringLiteral("Ctrl+Q"));
    // The menu role lets macOS move Quit into its application menu; About gets its role the same
    // way below.
    quit->setMenuRole(QAction::QuitRole);
}

void MenuBar1::Untitled1()
{
    QMenu* editMenu = addMenu(Translation::dc_Edit());
    editMenu->setObjectName(QStringLiteral("EditMenu"));
    editMenu->menuAction()->setObjectName(QStringLiteral("EditMenu"));
    bindEditCommand(addItem(editMenu, "EditUndo", Translation::dc_Undo(), QStringLiteral("Ctrl+Z")), EditCommand::Undo);
    addNamedSeparator(editMenu, "UntitledMenu0");
    bindEditCommand(addItem(editMenu, "EditCut", Translation::dc_Cut(), QStringLiteral("Ctrl+X")), EditCommand::Cut);
    bindEditCommand(addItem(editMenu, "EditCopy", Translation::dc_Copy(), QStringLiteral("Ctrl+C")), EditCommand::Copy);
    bindEditCommand(addItem(editMenu, "EditPaste", Translation::dc_Paste(), QStringLiteral("Ctrl+V")), EditCommand::Paste);
    bindEditCommand(addItem(editMenu, "EditClear", Translation::dc_Delete()), EditCommand::Delete);
    addNamedSeparator(editMenu, "UntitledMenu4");
    // Checkable but unbound: the application attaches the handler that sets and reads the mark.
    addItem(editMenu, "EditListPieces", Translation::dc_list_pieces())->setCheckable(true);
    addNamedSeparator(editMenu, "UntitledSeparator");
    addItem(editMenu, "MAbout", Translation::dc_About_M())->setMenuRole(QAction::AboutRole);
}
