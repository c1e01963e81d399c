#pragma once

#include <QLocale>

// Makes locale the default QLocale (what "the user's locale" means to the code under test) for
// the guard's lifetime, then restores the previous default.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale m_previous;
};
