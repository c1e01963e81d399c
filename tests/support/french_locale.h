#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <locale>
#include <string>

// Switches the process to a French locale, whose decimal separator is a comma, for C (printf,
// strtod), C++ (streams) and Qt (QLocale's default) alike, and back at the end of its scope.
// The locale is built with localedef (from Debian's "locales" data) into a temporary folder
// named by LOCPATH, so the test never depends on the machine's generated locales.
class ScopedFrenchLocale {
public:
    ScopedFrenchLocale();
    ~ScopedFrenchLocale();
    ScopedFrenchLocale(const ScopedFrenchLocale&) = delete;
    ScopedFrenchLocale& operator=(const ScopedFrenchLocale&) = delete;

    // True when the C library now writes numbers with a decimal comma; otherwise failure()
    // says why.
    bool isActive() const;
    QString failure() const { return m_failure; }

private:
    bool activate();

    QTemporaryDir m_localeFolder;
    std::string m_previousCLocale;
    std::locale m_previousCppLocale;
    QLocale m_previousQtLocale;
    QByteArray m_previousLocPath;
    bool m_hadLocPath = false;
    QString m_failure;
};
