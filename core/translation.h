#pragma once

#include <QString>

// The localized interface texts: one function per text, Translation::dc_<name>(language).
//
// Each looks up the key "Translation.dc_<name>" in the Qt ID-based translation file
// "translations/ombrelo_<language>.qm" of the resources folder and falls back to the English
// default when the file, the language or the key is missing. An empty language means the
// user's current language (QLocale()). Nothing is cached but the loaded files, so a text is
// asked for anew every time it is shown.
namespace Translation {

// The language the interface texts come in: the first of the language ("fr_CA") and its base
// language ("fr") that has a translation file, or empty when neither has one and the texts are
// the English defaults. Qt's own texts follow the same language (app/qt_translation.h).
QString interfaceLanguage(const QString& language = {});

// The look-up behind every text function.
QString lookup(const char* key, const char* englishDefault, const QString& language = {});

#define OMBRELO_TEXT(name, english) QString dc_##name(const QString& language = {});
#include "core/translation_texts.def"
#undef OMBRELO_TEXT

}  // namespace Translation
