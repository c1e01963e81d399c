#pragma once

#include <QTranslator>

// Qt's own texts in the language of the program's texts: the captions of the standard buttons
// (Cancel is "Annuler" in French), the folder and open dialogs and the text fields' context
// menus. Loads "qtbase_<language>" from Qt's translations folder (Debian's
// qt6-translations-l10n) for Translation::interfaceLanguage(), so that a window never mixes two
// languages, and installs it on the application for the object's lifetime. In English, or when
// Qt has no file for that language, Qt's texts stay English. Needs a QCoreApplication.
class QtTranslation {
public:
    QtTranslation();
    ~QtTranslation();
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

private:
    QTranslator m_translator;
    bool m_installed = false;
};
