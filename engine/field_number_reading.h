#pragma once

#include <QString>

// A number typed into a text field (a font size, the offset, the angle, a page number), read in
// the user's locale as the platform reads it: "2.5" in English, "2,5" in French; blanks around
// it are ignored. An empty text, or one that is not a number (trailing letters, "nan", "inf"),
// reads as 0.
double readFieldNumber(const QString& text);
