// The language "auto" picks from the locale, as gettext would choose the messages' catalog.
#include <gtest/gtest.h>

#include "app/PlayerLanguage.h"

namespace {

// Runs PlayerLanguage over a table of locales with "auto", then with a language named outright.
// The table's rows step through precedence, empty values, lists and the C locale, and each failure
// prints its row's description. The second test pairs each chosen language with a locale that
// argues for the other one.
TEST(PlayerLanguage, AutoFollowsTheLocaleAsGettextReadsIt) {
    struct Case {
        const char* what;
        // Filled by position: LANGUAGE, LC_ALL, LC_MESSAGES, LANG. A null pointer is an unset
        // variable, which the rows keep apart from an empty one.
        LocaleVariables locale;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing set: the C locale", {}, "en"},
        {"LANG Japanese", {nullptr, nullptr, nullptr, "ja_JP.UTF-8"}, "ja"},
        {"LANG English", {nullptr, nullptr, nullptr, "en_GB.UTF-8"}, "en"},
        {"LANG another language", {nullptr, nullptr, nullptr, "de_DE.UTF-8"}, "en"},
        {"LC_MESSAGES over LANG", {nullptr, nullptr, "ja_JP.UTF-8", "en_US.UTF-8"}, "ja"},
        {"LC_ALL over LC_MESSAGES", {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8"}, "en"},
        {"an empty LC_ALL counts as unset", {nullptr, "", nullptr, "ja_JP.eucJP"}, "ja"},
        {"LANGUAGE over the locale", {"ja", nullptr, nullptr, "en_US.UTF-8"}, "ja"},
        {"LANGUAGE's first language the game speaks", {"fr:de:en:ja", nullptr, nullptr, "ja_JP.UTF-8"}, "en"},
        {"LANGUAGE naming none of them", {"fr:de", nullptr, nullptr, "ja_JP.UTF-8"}, "ja"},
        {"LANGUAGE is left aside in the C locale", {"ja", nullptr, nullptr, "C"}, "en"},
        {"and in C.UTF-8", {"ja", "C.UTF-8", nullptr, "ja_JP.UTF-8"}, "en"},
        {"a value must start with ja", {nullptr, nullptr, nullptr, "eo.UTF-8:ja"}, "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerLanguage("auto", c.locale), c.expected) << c.what;
}

TEST(PlayerLanguage, AChosenLanguageIgnoresTheLocale) {
    // Under "auto" this locale would give "en" and the next "ja", so an answer taken from the
    // locale fails both checks.
    const LocaleVariables english{"en", nullptr, nullptr, "en_US.UTF-8"};
    const LocaleVariables japanese{nullptr, nullptr, nullptr, "ja_JP.UTF-8"};
    EXPECT_EQ(PlayerLanguage("ja", english), "ja");
    EXPECT_EQ(PlayerLanguage("en", japanese), "en");
}

} // namespace
