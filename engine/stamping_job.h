#pragma once

#include <QStringList>

class StampForm;
class UserServices;

// The stamping job: every PDF among droppedFiles (local paths, in the order of the drop; an
// empty path stands for an item that is not a file) becomes a stamped copy in
// Globals.dest_folder, numbered, reported in the form's result label and added to
// Globals.list_pieces. The source files are never changed.
void do_Number_pdf_file(const QStringList& droppedFiles, StampForm& form, UserServices& services);
