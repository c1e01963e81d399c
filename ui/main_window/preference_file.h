#pragma once

#include "engine/stamp_vocabulary.h"

#include <QString>

#include <array>
#include <functional>

// What the preference file stores beside Globals: the main window's fields and the list window's place.
struct StoredWindowValues {
    std::array<QString, LineCount> lines;   // DataTF(1..6)
    std::array<QString, FieldCount> sizes;  // SizeTF(0..6)
    bool listShown = false;        // line 27
    int listTop = 0, listLeft = 0, listHeight = 0, listWidth = 0;  // lines 28-31
};

// The preference file "OmbreloPref": the stored settings of Globals, the stamp texts and sizes
// and the list window's place, one value a line, 31 lines, carried from one run to the next.
// It lives in the folder "Ombrelo2" of the application-data folder
// (QStandardPaths::GenericDataLocation); files of the older versions in "Ombrelo" are still
// read, never written.
//
// Line by line: 1-6 the stamp lines, 7-13 the sizes of the number and of the lines, 14 the
// colour, 15 the position followed by "-5" (a line without it is of the older three-place
// scale and counts double), 16 the kind of stamp, 17-19 small circle transparent, big circle
// transparent, new names ("1"/"0"), 20 the destination's native path or "????", 21 the
// prefix, 22 the angle (with a point, whatever the locale), 23 the incrementing option,
// 24-25 all pages and incrementing ("1"/"0"), 26 the suffix, 27 the list window shown
// ("1"/"0"), 28-31 its top, left, height and width. Missing lines at the end read as empty.
namespace PreferenceFile {

using ShowMessage = std::function<void(const QString&)>;

// Reads the file into Globals and values. The file is taken from "Ombrelo2" when that folder
// exists, else from "Ombrelo". When it is missing, or optionKeyHeld, nothing is read, the
// first-use message is shown and the result is false. An empty prefix or suffix, angle or
// option line leaves the value as it was; the destination replaces Globals.dest_folder only
// when it names an existing folder. The caller sets Globals.prefixName and Globals.dest_folder
// to their defaults before. An I/O error shows "Error : " + number + " " + message and stops
// the reading; what was read keeps its effect (the result is then true).
bool read(StoredWindowValues& values, bool optionKeyHeld, const ShowMessage& showMessage);

// Writes the 31 lines whole into "Ombrelo2" (created when missing) and renames them into place,
// so that a crash or a full disk never leaves a half file in place of the last good one.
// "Unable to save preferences!" when the file cannot be written; "Error : ..." on an I/O
// error while writing. Never throws.
void write(const StoredWindowValues& values, const ShowMessage& showMessage);

}  // namespace PreferenceFile
