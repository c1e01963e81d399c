#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// Where in the destination folder a stamped copy is written and under which name it ends up.

// The name the copy of sourcePath is written under in destFolder, for the document's first
// number. With new names on (Globals.fl_change_nom) it is do_NewName(source name, number);
// with them off it is the source's own name, unless a file of that name is already in the
// folder, in which case it is the new name. The copy may thus replace an existing file under
// the new name, but never one of protectedFiles (the files of this drop, which may lie in
// destFolder, and the copies it made so far), and never through a symbolic link: such a name
// gets " (2)", " (3)", ... before its extension, the first under which nothing stands. A "/"
// of a typed number, prefix or suffix becomes "-", so the copy always lands in destFolder
// itself.
QString copyNameFor(const QString& sourcePath, const QString& number, const QDir& destFolder,
                    const QStringList& protectedFiles);

// Renames the written copy currentName in folder to wantedName (a "/" in it becoming "-", as
// in copyNameFor) and returns the copy's name on disk afterwards. The rename never replaces a
// file or link: when something stands under that name, or the file system refuses, the copy keeps
// currentName.
QString renameCopy(const QDir& folder, const QString& currentName, const QString& wantedName);
