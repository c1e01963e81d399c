/*
 * Reads text as a number in the default locale, giving 0.0 when it does not parse or is not
 * finite.
 */
#include "engine/typed_number.h"

#include <QLocale>

#include <cmath>

double readTypedNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}
