/*
 * Reads text as a number in the user's locale; failures and infinities give 0.
 */
#include "engine/field_number_reading.h"

#include <QLocale>

#include <cmath>

double readFieldNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}
