#include "core/translation.h"

#include <gtest/gtest.h>

// The defaults must come back byte for byte, trailing blanks included, when no file answers.
TEST(Translation, EnglishDefaultsWithoutATranslationFile)
{
    EXPECT_EQ(Translation::dc_msg_pdfFilesCreated(QStringLiteral("xx")), QStringLiteral("Pdf file(s) created : "));
    EXPECT_EQ(Translation::dc_Piece_spc(QStringLiteral("xx")), QStringLiteral("Piece "));
    EXPECT_EQ(Translation::dc_error(QStringLiteral("xx")), QStringLiteral("Error : "));
}
