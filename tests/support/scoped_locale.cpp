/*
 * m_previous is built as the default QLocale before the body runs, so it holds the default being
 * replaced.
 */
#include "support/scoped_locale.h"

ScopedLocale::ScopedLocale(const QLocale& locale)
{
    QLocale::setDefault(locale);
}

ScopedLocale::~ScopedLocale()
{
    QLocale::setDefault(m_previous);
}
