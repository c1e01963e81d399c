/*
 * Writes a number in the default locale without group separators, using the shortest exact digits.
 */
#include "ui/main_window/field_number_writing.h"

#include <QLocale>

QString writeFieldNumber(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}
