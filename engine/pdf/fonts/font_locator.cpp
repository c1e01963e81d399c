#include "engine/pdf/fonts/font_locator.h"

#include <QFile>

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <memory>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

bool isTrueType(const FcPattern* font)
{
    FcChar8* format = nullptr;
    return FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch
        && std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0;
}

} // namespace

std::optional<FontLocation> locateTrueTypeFont(const QString& family)
{
    // nullptr stands for the process's default configuration, loaded once by fontconfig.
    FcConfig* const config = nullptr;
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    if (!pattern)
        return std::nullopt;
    const QByteArray familyUtf8 = family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.constData()));
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    // The sorted list starts with what FcFontMatch would return; the rest are the fallbacks
    // that let a CFF or Type 1 best match give way to the nearest TrueType face.
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
    if (!fonts)
        return std::nullopt;
    for (int i = 0; i < fonts->nfont; ++i) {
        const FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        if (!isTrueType(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FontLocation location;
        location.path = QFile::decodeName(reinterpret_cast<const char*>(file));
        int index = 0;
        if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch)
            location.faceIndex = index;
        return location;
    }
    return std::nullopt;
}
