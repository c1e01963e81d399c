/*
 * Builds fr_FR.UTF-8 with localedef in a temporary folder, points LOCPATH at it and switches the C
 * and C++ global locales. Qt's default locale changes only if both switches take. The constructor
 * records the earlier C, C++ and Qt locales and LOCPATH first, so the destructor can restore each
 * whether or not the switch worked. A failure is kept as text, not thrown.
 */
#include "french_locale.h"

#include "tool_run.h"

#include <clocale>
#include <cstdio>

namespace {

constexpr const char* frenchLocale = "fr_FR.UTF-8";

} // namespace

// Captured in the initializer list, before activate() changes anything; setlocale with nullptr
// only queries.
ScopedFrenchLocale::ScopedFrenchLocale()
    : m_previousCLocale(std::setlocale(LC_ALL, nullptr))
    , m_previousCppLocale(std::locale())
    , m_previousQtLocale(QLocale())
    , m_previousLocPath(qgetenv("LOCPATH"))
    , m_hadLocPath(qEnvironmentVariableIsSet("LOCPATH"))
{
    if (!activate())
        return;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

ScopedFrenchLocale::~ScopedFrenchLocale()
{
    std::locale::global(m_previousCppLocale);
    // This comes after the C++ restore, since std::locale::global with a named locale also sets
    // the C locale and would otherwise override this.
    std::setlocale(LC_ALL, m_previousCLocale.c_str());
    QLocale::setDefault(m_previousQtLocale);
    if (m_hadLocPath)
        qputenv("LOCPATH", m_previousLocPath);
    else
        qunsetenv("LOCPATH");
}

bool ScopedFrenchLocale::activate()
{
    // Built every time, never taken from the machine, whose fr_FR.UTF-8 may be missing or other:
    // with LOCPATH set, the C library reads no locale but the ones in that folder.
    if (!m_localeFolder.isValid()) {
        m_failure = "no temporary folder for the locale";
        return false;
    }
    const ToolResult built = runTool("localedef", {"-i", "fr_FR", "-f", "UTF-8", m_localeFolder.filePath(frenchLocale)});
    if (built.exitCode != 0) {
        m_failure = "localedef could not build fr_FR.UTF-8 (is Debian's \"locales\" package installed?): "
            + QString::fromLocal8Bit(built.output + built.errors);
        return false;
    }
    qputenv("LOCPATH", m_localeFolder.path().toLocal8Bit());
    if (!std::setlocale(LC_ALL, frenchLocale)) {
        m_failure = "the C library does not take the fr_FR.UTF-8 locale built with localedef";
        return false;
    }
    try {
        std::locale::global(std::locale(frenchLocale));
    } catch (const std::runtime_error& error) {
        m_failure = QString("the C++ library does not take fr_FR.UTF-8: ") + error.what();
        return false;
    }
    return true;
}

bool ScopedFrenchLocale::isActive() const
{
    char text[16];
    // 1.5 printed with one decimal reads "1,5" only when the C library's numeric locale uses a
    // comma.
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return m_failure.isEmpty() && QString::fromLatin1(text) == "1,5";
}
