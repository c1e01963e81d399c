/*
 * Swaps HOME for the temporary folder on construction and puts the saved value back on
 * destruction.
 */
#include "support/scoped_home.h"

ScopedHome::ScopedHome()
    : m_previous(qgetenv("HOME"))
{
    qputenv("HOME", m_folder.path().toLocal8Bit());
}

ScopedHome::~ScopedHome()
{
    qputenv("HOME", m_previous);
}
