#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// The settings of the stamp and of the stamping run, the list of stamped pieces and a few
// working values, shared by every layer and read and written directly by name
// (Globals.type_Tampon, Globals.list_pieces, ...).
//
// There is exactly one instance, `Globals`. Each member starts at its initial value when the
// process starts; a test restores all of them at once with `Globals = GlobalsState{};`.
// Which members travel through the preference file is said beside each ("stored").
struct GlobalsState {
    // Stamp appearance
    qint32 type_Tampon = 1;            // 1 block stamp, any other value the ring stamp; stored
    qint32 NBCouleur = 0;              // 0 black, 1 red, 2 green, 3 blue, 4 grey; stored
    qint32 Position = 0;               // -2 left .. 0 centre .. 2 right; stored
    qint32 delta_Y = 0;                // downward offset: points on the page, pixels in the preview
    double angleRot = 0.0;             // rotation in degrees, positive turns clockwise; stored
    bool fl_petit_rond_trans = false;  // small / inner circle transparent (else white); stored
    bool fl_grand_rond_trans = true;   // outer circle of the ring stamp transparent; stored
    bool fl_withFrame = false;         // the block stamp is framed

    // Pages and numbering
    bool fl_allPages = false;   // stamp every page; stored
    bool fl_Increment = false;  // with every page stamped, count the number up per page; stored
    qint32 option_Inc = 0;      // next document: 0 first member, 1 automatic, 2 second member; stored
    bool fl_deci = false;       // the typed number is composed (holds a "-" or ".")
    QString separ;              // the rightmost "-" or "." of the typed number, or empty

    // Output names and destination
    bool fl_change_nom = true;  // copies get new names; stored
    QString prefixName;         // stored
    QString postfixName;        // stored
    QString dest_folder;        // native path of the destination folder; empty = none; stored

    // Results and windows
    QString list_pieces;             // one copy's name per line, each line ending in "\n"
    QPointer<QObject> mWindow_List;  // the one list window (a Window_list); its bounds are stored

    // Working values
    qint32 ind_Largeur_max = 0;  // which field gives the block stamp's width: 0 number, 1..6 a line
    double CX1 = 0.0;            // the point last turned by Rotate_Point
    double CY1 = 0.0;
    double posX = 0.0;           // working x of the preview
};

extern GlobalsState Globals;
