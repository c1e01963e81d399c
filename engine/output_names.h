#pragma once

#include <QString>

// Output file names and the lines of the list of pieces. Line ends are "\n".

// Globals.prefixName + num + " - " + base + Globals.postfixName + extension, where the
// extension is split off only when it is four characters with its dot (".pdf", ".PDF");
// otherwise the suffix comes last ("minutes" -> "Piece 1 - minutes signed").
QString do_NewName(const QString& name, const QString& num);

// The name a copy takes after its pages were numbered one by one. A whole number inserts
// " to <lastNumber>" before the first " - " of currentName ("Piece 12 - a.pdf" ->
// "Piece 12 to 15 - a.pdf"); a composed number gives do_NewName(sourceName, first member of
// pageNumber) ("Piece 2 - a.pdf"). A current name without " - " is kept as it is.
QString firstToLastName(const QString& sourceName, const QString& currentName,
                        const QString& pageNumber, const QString& lastNumber);

// The same lines ("\n"-separated) without their ".pdf" ending (any case); a line that is just
// ".pdf" stays.
QString ListWOpdf(const QString& text);
