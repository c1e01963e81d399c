/*
 * Same formatting as writeFieldNumber: default locale, no group separators, shortest exact digits.
 */
#include "ui/main_window/locale_number.h"

#include <QLocale>

QString writeLocaleNumber(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}
