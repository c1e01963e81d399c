#include "core/translation.h"

#include "core/resources_folder.h"

#include <QLocale>
#include <QTranslator>

#include <map>
#include <memory>

namespace {

// The translation file of exactly that language, loaded once; null when there is none. Qt's
// own fallback from "ombrelo_fr_CA" to "ombrelo_fr" is turned off (no search delimiters), so
// that the language of a file is the one it was asked for; candidateLanguages falls back.
const QTranslator* translatorFor(const QString& language)
{
    static std::map<QString, std::unique_ptr<QTranslator>> loaded;
    auto found = loaded.find(language);
    if (found == loaded.end()) {
        auto translator = std::make_unique<QTranslator>();
        const QString folder = resourcesFolder();
        const QString fileName = QStringLiteral("ombrelo_") + language;
        if (!folder.isEmpty() && translator->load(fileName, folder + QStringLiteral("/translations"), QStringLiteral(""))) {
            qCDebug(resourcesLog).noquote() << "translation loaded:" << translator->filePath();
        } else {
            qCDebug(resourcesLog).noquote() << "no translation" << fileName << "in the resources folder" << folder;
            translator.reset();
        }
        found = loaded.emplace(language, std::move(translator)).first;
    }
    return found->second.get();
}

// "fr_CA" is looked up as "fr_CA", then "fr".
QStringList candidateLanguages(const QString& language)
{
    const QString code = language.isEmpty() ? QLocale().name() : language;
    QStringList candidates{code};
    const qsizetype underscore = code.indexOf(u'_');
    if (underscore > 0)
        candidates << code.left(underscore);
    return candidates;
}

}  // namespace

namespace Translation {

QString interfaceLanguage(const QString& language)
{
    for (const QString& candidate : candidateLanguages(language)) {
        if (translatorFor(candidate) != nullptr)
            return candidate;
    }
    return {};
}

QString lookup(const char* key, const char* englishDefault, const QString& language)
{
    for (const QString& candidate : candidateLanguages(language)) {
        if (const QTranslator* translator = translatorFor(candidate)) {
            const QString text = translator->translate(nullptr, key);
            if (!text.isEmpty())
                return text;
        }
    }
    return QString::fromUtf8(englishDefault);
}

#define OMBRELO_TEXT(name, english) \
    QString dc_##name(const QString& language) { return lookup("Translation.dc_" #name, english, language); }
#include "core/translation_texts.def"
#undef OMBRELO_TEXT

}  // namespace Translation
