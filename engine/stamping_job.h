#pragma once

#include <QStringList>

class StampForm;
class UserServices;

// The stamping job: every PDF among droppedFiles (local paths, in the order of the drop; an
// empty path stands for an item that is not a file) becomes a stamped copy in
// Globals.dest_folder, numbered, reported in the form's result label and added to
// Globals.list_pieces. The source files are never changed.
//
// The settings it reads from Globals (the stamps it draws read theirs too, named below):
//   dest_folder                 where the copies go; when empty, the folder chooser is asked
//   type_Tampon                 block stamp (1) or ring stamp, and so which line sizes count
//   NBCouleur                   the stamp's colour
//   delta_Y                     the stamp's offset down from the page's top
//   fl_allPages, fl_Increment   every page stamped, and counted up page by page
//   option_Inc                  which member of the next document's number counts up
//   fl_change_nom, prefixName, postfixName   the copies' names
//   fl_deci, separ              how a composed number counts up and is named
//   the stamps: Position, angleRot, fl_petit_rond_trans, fl_grand_rond_trans (ring),
//   fl_withFrame and ind_Largeur_max (block)
// What it writes to Globals:
//   dest_folder                 the folder chosen when there was none (empty on cancel)
//   fl_deci, separ              from the number field at the start, and from every next
//                               number it writes into the field, as typing it would
//   list_pieces                 the names of the copies made, one line each, after the run
//   CX1, CY1                    working values of the stamps' rotation (Rotate_Point)
void do_Number_pdf_file(const QStringList& droppedFiles, StampForm& form, UserServices& services);
