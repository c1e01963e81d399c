#pragma once

#include <QMenuBar>

class QAction;

// The menu bar: File (Open..., Quit) and Edit (Undo, Cut, Copy, Paste, Delete, List of pieces,
// About...). Every item's object name is its item name ("FileOpen", "EditListPieces", ...), by
// which handlers are attached and items found. Undo to Delete act on the focused text field or
// text area; "List of pieces" carries the check mark that says the list window is shown.
class MenuBar1 : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBar1(QWidget* parent = nullptr);

    // The item of that name anywhere in the bar, or null.
    QAction* item(const QString& name) const;

private:
    void Untitled0();
    void Untitled1();
};
