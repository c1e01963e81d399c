#include "core/translation.h"

#include "support/scoped_locale.h"

#include <gtest/gtest.h>

namespace {

struct Text {
    const char* key;
    QString english;
};

// Every text of the program, with its English default.
const std::vector<Text>& allTexts()
{
    static const std::vector<Text> texts = {
#define OMBRELO_TEXT(name, english) {"Translation.dc_" #name, QString::fromUtf8(english)},
#include "core/translation_texts.def"
#undef OMBRELO_TEXT
    };
    return texts;
}

const QString French = QStringLiteral("fr");

}  // namespace

// The defaults must come back byte for byte, trailing blanks included, when no file answers.
TEST(Translation, EnglishDefaultsWithoutATranslationFile)
{
    const QString unknown = QStringLiteral("xx");
    EXPECT_EQ(Translation::dc_msg_pdfFilesCreated(unknown), QStringLiteral("Pdf file(s) created : "));
    EXPECT_EQ(Translation::dc_Piece_spc(unknown), QStringLiteral("Piece "));
    EXPECT_EQ(Translation::dc_error(unknown), QStringLiteral("Error : "));
    EXPECT_EQ(Translation::dc_number_example(unknown), QStringLiteral("(1 or 2.3 or 4-5\nor A or 2.a or A-a)"));
    EXPECT_EQ(Translation::dc_explain_auto1(unknown),
              QStringLiteral("* The result with \"Automatic\" option depends of many parameters :"));
}

// The French file must be found and read, line feeds and trailing blanks included.
TEST(Translation, FrenchFromTheFrenchFile)
{
    EXPECT_EQ(Translation::dc_Piece_spc(French), QStringLiteral("Pièce "));
    EXPECT_EQ(Translation::dc_error(French), QStringLiteral("Erreur : "));
    EXPECT_EQ(Translation::dc_msg_pdfFilesCreated(French), QStringLiteral("Fichier(s) pdf créé(s) : "));
    EXPECT_EQ(Translation::dc_number_example(French), QStringLiteral("(1 ou 2.3 ou 4-5\nou A ou 2.a ou A-a)"));
    EXPECT_EQ(Translation::dc_About(French), QStringLiteral("À propos"));
    EXPECT_EQ(Translation::dc_to(French), QStringLiteral("à"));
    EXPECT_TRUE(Translation::dc_MBS_PDF(French).contains(QStringLiteral("qpdf")));
    // A region of French with no file of its own falls back to French.
    EXPECT_EQ(Translation::dc_Piece_spc(QStringLiteral("fr_CA")), QStringLiteral("Pièce "));
}

// A text left out of the French file would silently show English in a French window; a
// translation that lost a line feed or a trailing blank would break the layout of its label.
TEST(Translation, FrenchFileTranslatesEveryTextWithItsShape)
{
    for (const Text& text : allTexts()) {
        const QString french = Translation::lookup(text.key, "", French);
        ASSERT_FALSE(french.isEmpty()) << text.key << " is missing from the French file";
        EXPECT_EQ(french.count(u'\n'), text.english.count(u'\n')) << text.key;
        EXPECT_EQ(french.endsWith(u' '), text.english.endsWith(u' ')) << text.key;
    }
}

// A key that a file lacks must give the English default, never an empty text or the key.
TEST(Translation, KeyMissingFromAFileGivesTheEnglishDefault)
{
    EXPECT_EQ(Translation::lookup("Translation.dc_noSuchText", "Fallback", French), QStringLiteral("Fallback"));
}

// The empty language must follow the user's current locale, not a language fixed at start.
TEST(Translation, EmptyLanguageIsTheCurrentLocale)
{
    {
        const ScopedLocale french(QLocale(QLocale::French, QLocale::France));
        EXPECT_EQ(Translation::dc_Piece_spc(), QStringLiteral("Pièce "));
        EXPECT_EQ(Translation::dc_Piece_spc(), Translation::dc_Piece_spc(QLocale().name()));
    }
    const ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Translation::dc_Piece_spc(), QStringLiteral("Piece "));
}

// The language that Qt's own texts follow must be the one our texts come in: a region falls back
// to its language's file, and a language without a file is English, never Qt's German beside
// our English.
TEST(Translation, InterfaceLanguageIsTheLanguageOfTheTexts)
{
    EXPECT_EQ(Translation::interfaceLanguage(QStringLiteral("fr_CA")), French);
    EXPECT_EQ(Translation::interfaceLanguage(French), French);
    EXPECT_EQ(Translation::interfaceLanguage(QStringLiteral("de_DE")), QString());
    const ScopedLocale french(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(Translation::interfaceLanguage(), French);
}
