// The player's language from the locale, as gettext would pick the messages' catalog.
#include "app/PlayerLanguage.h"

#include <cstdlib>
#include <string_view>

namespace {

bool Set(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// "ja" or "en" when the locale name is one of them, else empty.
std::string_view Spoken(std::string_view name) {
    if (name.substr(0, 2) == "ja")
        return "ja";
    if (name.substr(0, 2) == "en")
        return "en";
    return {};
}

} // namespace

LocaleVariables LocaleFromEnvironment() {
    return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
}

std::string PlayerLanguage(const std::string& lang, const LocaleVariables& locale) {
    if (lang == "ja" || lang == "en")
        return lang;
    const char* messages = Set(locale.lcAll)        ? locale.lcAll
                           : Set(locale.lcMessages) ? locale.lcMessages
                           : Set(locale.lang)       ? locale.lang
                                                    : "C";
    const std::string_view name = messages;
    // gettext leaves LANGUAGE aside in the C locale, where no program is translated.
    const bool plainC = name == "C" || name == "POSIX" || name.substr(0, 2) == "C.";
    if (!plainC && Set(locale.language)) {
        std::string_view list = locale.language;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view spoken = Spoken(list.substr(0, colon));
            if (!spoken.empty())
                return std::string(spoken);
            list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        }
    }
    const std::string_view spoken = Spoken(name);
    return spoken.empty() ? "en" : std::string(spoken);
}
