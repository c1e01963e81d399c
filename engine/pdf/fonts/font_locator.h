#pragma once

#include <QString>

#include <optional>

// Where an installed font face lives: its file, and the face's index inside that file
// (a font collection holds several faces).
struct FontLocation {
    QString path;
    int faceIndex = 0;
};

// The installed TrueType face that fontconfig picks for family ("Arial" gives Liberation Sans
// on a system without Arial), in fontconfig's order of preference. Faces with other outlines
// (CFF, Type 1, bitmaps) are passed over, because the PDF layer embeds TrueType programs only.
// Empty when no TrueType face is installed at all.
std::optional<FontLocation> locateTrueTypeFont(const QString& family);
