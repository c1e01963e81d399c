#include "engine/output_names.h"

#include "core/globals.h"
#include "support/fresh_globals.h"
#include "support/scoped_locale.h"

#include <gtest/gtest.h>

namespace {

class OutputNames : public FreshGlobals {
protected:
    ScopedLocale m_locale{QLocale(QLocale::English, QLocale::UnitedStates)};
};

}  // namespace

// A misplaced suffix or a lost extension would give the copy a name the viewer cannot open.
TEST_F(OutputNames, NewNameFramesTheNumberAndPutsTheSuffixBeforeThePdfEnding)
{
    const QString signedSuffix = QStringLiteral(" signed");
    const struct {
        QString prefix;
        QString suffix;
        QString name;
        QString num;
        QString expected;
    } rows[] = {
        {"Piece ", "", "report.pdf", "12", "Piece 12 - report.pdf"},
        {"Piece ", signedSuffix, "report.pdf", "12", "Piece 12 - report signed.pdf"},
        {"Piece ", "", "a.PDF", "2.3", "Piece 2.3 - a.PDF"},
        {"Piece ", signedSuffix, "minutes", "1", "Piece 1 - minutes signed"},
        {"Piece ", "", ".pdf", "3", "Piece 3 - .pdf"},
        {"", "", "ab", "1", "1 - ab"},
        {"Piece ", signedSuffix, "scan.jpeg", "4", "Piece 4 - scan.jpeg signed"},
        {"Piece ", signedSuffix, "pdf", "5", "Piece 5 - pdf signed"},
    };
    for (const auto& row : rows) {
        Globals.prefixName = row.prefix;
        Globals.postfixName = row.suffix;
        EXPECT_EQ(do_NewName(row.name, row.num), row.expected) << qPrintable(row.name);
    }
}

// The rename after page-by-page numbering must tell the range and keep the rest of the name.
TEST_F(OutputNames, PageByPageCopyIsRenamedWithItsRange)
{
    const struct {
        QString prefix;
        QString separ;  // empty: a whole number
        QString current;
        QString pageNumber;
        QString last;
        QString expected;
    } rows[] = {
        {"Piece ", "", "Piece 12 - report.pdf", "16", "15", "Piece 12 to 15 - report.pdf"},
        {"Exhibit - ", "", "Exhibit - 12 - report.pdf", "16", "15", "Exhibit to 15 - 12 - report.pdf"},
        {"Piece ", "", "Piece 12 - report.pdf", "13", "12", "Piece 12 to 12 - report.pdf"},
        {"Piece ", "", "report.pdf", "2", "1", "report.pdf"},  // no " - ": nothing to insert into
        {"Piece ", ".", "Piece 2.1 - report.pdf", "2.4", "2.3", "Piece 2 - report.pdf"},
        {"Piece ", "-", "Piece 1-2-1 - report.pdf", "1-2-3", "1-2-2", "Piece 1-2 - report.pdf"},
    };
    for (const auto& row : rows) {
        Globals.prefixName = row.prefix;
        Globals.separ = row.separ;
        Globals.fl_deci = !row.separ.isEmpty();
        EXPECT_EQ(firstToLastName(QStringLiteral("report.pdf"), row.current, row.pageNumber, row.last), row.expected)
            << qPrintable(row.current);
    }
}

// The word of the rename must be the user's language, not a fixed English "to".
TEST_F(OutputNames, RangeIsWrittenInTheUsersLanguage)
{
    const ScopedLocale french(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(firstToLastName(QStringLiteral("rapport.pdf"), QStringLiteral("Pièce 12 - rapport.pdf"),
                              QStringLiteral("16"), QStringLiteral("15")),
              QStringLiteral("Pièce 12 à 15 - rapport.pdf"));
}

// The list of pieces must lose only a real ".pdf" ending, in any case, line by line.
TEST_F(OutputNames, ListOfPiecesLosesOnlyARealPdfEnding)
{
    const struct {
        QString text;
        QString expected;
    } rows[] = {
        {"Piece 12 - a.pdf\nPiece 13 - b.PDF", "Piece 12 - a\nPiece 13 - b"},
        {".pdf", ".pdf"},
        {"x.pdfx", "x.pdfx"},
        {"a.Pdf", "a"},
        {"minutes signed", "minutes signed"},
        {"a.pdf\n\nb.pdf\n", "a\n\nb\n"},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ListWOpdf(row.text), row.expected) << qPrintable(row.text);
}
