#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points HOME at an empty temporary folder for the guard's lifetime, so that the application-data
// and Desktop folders that the code under test finds through QStandardPaths lie in it and never
// in the real home folder.
class ScopedHome {
public:
    ScopedHome();
    ~ScopedHome();
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};
