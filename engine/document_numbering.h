#pragma once

#include <QString>

// Document numbers: whole ("12", "A") or composed of two members around the separator
// Globals.separ ("2.3", "4-5", "A-a"); digit members count up as numbers, other members as a
// letter counter. Digit members of any length are counted as decimal strings, so nothing
// overflows ("99999999999" is followed by "100000000000").

// True when every character of s is "0".."9"; true for the empty string.
bool test_isNumeric(const QString& s);

// Replaces s by its successor as a letter counter: "a" -> "b", "z" -> "aa", "Az" -> "Ba",
// "a9" -> "a:". Every character is counted by its Unicode code point ("é" -> "ê"); the code
// after U+D7FF is U+E000 (surrogates are not characters), and U+10FFFF, which has no next code,
// stays as it is and carries to its left neighbour like "z" (alone it doubles). The empty string
// stays empty.
void incrementeStr(QString& s);

// The number that follows s. A whole number (Globals.fl_deci false) counts up as a whole;
// a composed number, split at the last Globals.separ of s, counts up its second member
// (second = true: "2.3" -> "2.4") or its first member, the second then restarting at "1" when
// it is all digits, else "A" or "a" after its first character ("2.3" -> "3.1", "A-b" -> "B-a").
// Digit members, the empty one included, count as numbers without leading zeros ("007" -> "8",
// "" -> "1"). When s holds no separator both members are empty ("12" with the separator "."
// gives ".1", or "1.1" when the first member counts up).
QString Incremente(const QString& s, bool second);

// Sets Globals.separ to the rightmost "-" or "." of a typed number and Globals.fl_deci to
// whether there is one: what typing that number into the number field does.
void noteTypedNumber(const QString& typedNumber);

// The first member of a composed number: the text before its last Globals.separ (all of it
// when the separator is not there).
QString firstMember(const QString& number);
