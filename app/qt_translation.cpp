/*
 * Loads Qt's base translation for the interface language, installs it only if loading succeeded,
 * and the destructor removes it only if installing did.
 */
#include "app/qt_translation.h"

#include "core/resources_folder.h"
#include "core/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QtTranslation::QtTranslation()
{
    const QString language = Translation::interfaceLanguage();
    // An empty language installs nothing, leaving Qt's built-in texts.
    if (language.isEmpty())
        return;
    const QString fileName = QStringLiteral("qtbase_") + language;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // For a name such as qtbase_fr_CA, load also tries qtbase_fr.
    if (!m_translator.load(fileName, folder)) {
        qCDebug(resourcesLog).noquote() << "no translation" << fileName << "in Qt's folder" << folder;
        return;
    }
    qCDebug(resourcesLog).noquote() << "translation loaded:" << m_translator.filePath();
    m_installed = QCoreApplication::installTranslator(&m_translator);
}

QtTranslation::~QtTranslation()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}
