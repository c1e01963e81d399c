#pragma once

#include <QString>
#include <QStringList>

// Where in the destination folder a stamped copy is written and under which name it ends up.
// Paths are built here, never with QDir::filePath: Qt reads a name that starts with ":" as a
// resource path, which would take the copy out of the folder.

// The destination folder as a folder on disk: absolute and clean. A path that starts with ":"
// is a folder of that name in the current folder, not a resource.
QString destinationFolderPath(const QString& folder);

// The path of the file name in folder (as destinationFolderPath gives it), whatever name
// starts with; empty when name would not name a file of folder itself ("", ".", "..", a name
// holding a separator), which the built path is checked for.
QString childPath(const QString& folder, const QString& name);

// The name the copy of sourcePath is written under in folder, for the document's first
// number. With new names on (Globals.fl_change_nom) it is do_NewName(source name, number);
// with them off it is the source's own name, unless something already stands under that name
// in the folder, in which case it is the new name. The copy may thus replace an existing file
// under the new name, but never one of protectedFiles (the files of this drop, which may lie
// in the folder, and the copies it made so far), a folder, or a symbolic link (writing to it
// would write through it): such a name gets " (2)", " (3)", ... before its extension, the
// first under which nothing stands. A "/" of a typed number, prefix or suffix becomes "-", so
// the copy always lands in the folder itself.
QString copyNameFor(const QString& sourcePath, const QString& number, const QString& folder,
                    const QStringList& protectedFiles);

// Renames the written copy currentName in folder to wantedName (a "/" in it becoming "-", as
// in copyNameFor) and returns the copy's name on disk afterwards. A file already under that
// name is replaced in one step, as the copy's first write replaces one, except those that
// copyNameFor never writes over: then the copy takes the first free numbered name. When the
// file system refuses the rename, the copy keeps currentName.
QString renameCopy(const QString& folder, const QString& currentName, const QString& wantedName,
                   const QStringList& protectedFiles);
