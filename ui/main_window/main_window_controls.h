#pragma once

#include "engine/stamp_vocabulary.h"
#include "ui/main_window/preview_canvas.h"
#include "ui/main_window/stamp_type_chooser.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SegmentedControl;

// Every control of the main window, under its own name. The controls are built once, at their
// places in the window's content (window coordinates, y downwards), and live as long as it.
struct MainWindowControls {
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    std::array<QLineEdit*, FieldCount> DataTF;  // 0 the number field, 1..6 the stamp lines
    std::array<QLineEdit*, FieldCount> SizeTF;  // the font size of DataTF(i), as typed
    PreviewCanvas* Canvas1;
    QLabel* Label10;  // the result label, inside the preview
    SegmentedControl* SegmentedControl1;  // colour
    QGroupBox* GroupBox1;
    StampTypeChooser* Canvas2;  // block stamp
    StampTypeChooser* Canvas3;  // ring stamp
    SegmentedControl* SegmentedControl2;  // position
    QLabel* Label11;
    QCheckBox* CB_petit_rond;
    QCheckBox* CB_gd_rond;
    QPushButton* DestinationButton;
    QLabel* Dest_Label;
    QCheckBox* CB_all_pages;
    QCheckBox* CB_increment;
    QLabel* Label12;
    QLabel* Label13;
    QCheckBox* CB_add;
    QCheckBox* CB_que_pages;
    QLineEdit* TextField1;  // the page list
    QLabel* Label14;
    QLineEdit* TextField2;  // prefix of new names
    QLabel* Label15;
    QLineEdit* TextField3;  // delta Y
    QLabel* Label16;
    QLabel* Label17;
    QLabel* Label19;
    QLabel* Label20;
    QLineEdit* TextField4;  // angle
    QPushButton* BevelButton1;
    QLineEdit* TextField6;  // suffix of new names
};

// What the preview and the choosers draw from, handed to them when they are built.
struct ControlSources {
    PreviewCanvas::FieldsSource stampFields;
    StampPictureCanvas::PictureSource blockPicture;
    StampPictureCanvas::PictureSource ringPicture;
};

// Builds the controls in their order (which is also the tab order) with their texts, help tags
// and initial states, each text given the room it needs beside its control. No handler is
// connected here.
MainWindowControls buildMainWindowControls(QWidget* content, const ControlSources& sources);

// The cue texts of lines 3 and 4, which tell what the block stamp and the ring stamp put there.
void showLine3And4Cues(const MainWindowControls& controls, bool blockStamp);

// Dest_Label: the folder's name as the file manager shows it (the whole path for a root), or
// "Select a destination folder" when there is no folder.
void showDestination(const MainWindowControls& controls, const QString& folder);

// Keeps the preview and the result label growing with the content's height; every other
// control keeps its place and size.
void anchorPreviewToHeight(const MainWindowControls& controls, int contentHeight);
