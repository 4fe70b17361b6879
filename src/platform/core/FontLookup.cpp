// Asking fontconfig for the default face's file, once per process.
#include "platform/core/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <cstring>

namespace {

// A pattern can list several family names, so each index is tried until fontconfig reports no
// further value. The comparison is exact, including case.
bool HasFamily(FcPattern* match, const char* family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (std::strcmp(reinterpret_cast<const char*>(value), family) == 0) {
            return true;
        }
    }
    return false;
}

// Only FcLangEqual passes, so a face without "ja" is turned down. The language set still belongs
// to the pattern and must not be freed here.
bool CoversJapanese(FcPattern* match) {
    FcLangSet* languages = nullptr;
    return FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
           FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

// fontconfig always answers with its nearest face; `accept` says whether that face will do.
std::string MatchFile(FcConfig* config, const char* request, bool (*accept)(FcPattern*)) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
    if (pattern == nullptr) {
        return file;
    }
    // Both substitutions have to run before FcFontMatch, which expects a pattern already completed
    // by the configuration's rules and the defaults.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* path = nullptr;
    if (match != nullptr && accept(match) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        // The path points into `match`, so it is copied into the string before that pattern is
        // destroyed.
        file = reinterpret_cast<const char*>(path);
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

std::string LookUpDefaultFontFile() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return {};
    }
    std::string file =
        MatchFile(config, "IPAGothic", [](FcPattern* match) { return HasFamily(match, "IPAGothic"); });
    // Empty here also covers fontconfig answering with a substitute for IPAGothic, which HasFamily
    // rejected.
    if (file.empty()) {
        file = MatchFile(config, "monospace:lang=ja", CoversJapanese);
    }
    FcConfigDestroy(config);
    return file;
}

} // namespace

const std::string& DefaultFontFile() {
    // The static keeps an empty answer too, so a font installed while the process runs goes
    // unnoticed.
    static const std::string file = LookUpDefaultFontFile();
    return file;
}
