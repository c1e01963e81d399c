/*
 * Checks that readFieldNumber reads text in the current locale and gives 0 for any text that is
 * not a complete, finite number there. That covers empty text, trailing letters, "nan", "inf" and
 * the out-of-range "1e999". Blanks around the digits are accepted.
 */
#include "engine/field_number_reading.h"

#include "support/scoped_locale.h"

#include <gtest/gtest.h>

// A text that is not a number must read as 0, never as a stray value or NaN.
TEST(FieldNumberReading, ReadsInTheUsersLocaleAndZeroOtherwise)
{
    // The same text can read differently by locale: "2.5" gives 2.5 in the United States but 0 in
    // France, where the decimal mark is a comma.
    const struct {
        QLocale locale;
        QString text;
        double value;
    } rows[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "12", 12},
        {QLocale(QLocale::English, QLocale::UnitedStates), " 12 ", 12},
        {QLocale(QLocale::English, QLocale::UnitedStates), "2.5", 2.5},
        {QLocale(QLocale::English, QLocale::UnitedStates), "-3", -3},
        {QLocale(QLocale::English, QLocale::UnitedStates), "", 0},
        {QLocale(QLocale::English, QLocale::UnitedStates), "abc", 0},
        {QLocale(QLocale::English, QLocale::UnitedStates), "12abc", 0},
        {QLocale(QLocale::English, QLocale::UnitedStates), "nan", 0},
        {QLocale(QLocale::English, QLocale::UnitedStates), "inf", 0},
        {QLocale(QLocale::English, QLocale::UnitedStates), "1e999", 0},
        {QLocale(QLocale::French, QLocale::France), "2,5", 2.5},
        {QLocale(QLocale::French, QLocale::France), "2.5", 0},
    };
    for (const auto& row : rows) {
        // Declared inside the loop, so each row's locale holds only for its own check.
        const ScopedLocale locale(row.locale);
        EXPECT_EQ(readFieldNumber(row.text), row.value) << qPrintable(row.locale.name()) << " '" << qPrintable(row.text) << "'";
    }
}
