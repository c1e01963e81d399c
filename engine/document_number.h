#pragma once

#include <QString>

// Document numbers: whole ("12", "A") or composed of two members around the separator
// Globals.separ ("2.3", "4-5", "A-a"); digit members count up as numbers, other members as a
// letter counter. Digit members of any length are counted as decimal strings, so nothing
// overflows ("99999999999" is followed by "100000000000").

// True when every character of s is "0".."9"; true for the empty string.
bool test_isNumeric(const QString& s);

// Replaces s by its successor as a letter counter: "a" -> "b", "z" -> "aa", "Az" -> "Ba",
// "a9" -> "a:".
void incrementeStr(QString& s);

// The number that follows s. A whole number (Globals.fl_deci false) counts up as a whole;
// a composed number counts up its second member (second = true) or its first member, the
// second then restarting at "1", "A" or "a".
QString Incremente(const QString& s, bool second);

// Sets Globals.separ to the rightmost "-" or "." of a typed number and Globals.fl_deci to
// whether there is one: what typing that number into the number field does.
void noteTypedNumber(const QString& typedNumber);

// The first member of a composed number: the text before its last Globals.separ (all of it
// when the separator is not there).
QString firstMember(const QString& number);
