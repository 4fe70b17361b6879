// The language the game speaks to the player when the settings leave it to the locale.
#pragma once

#include <string>

// The locale's variables, as the environment holds them (nullptr for one not set).
struct LocaleVariables {
    const char* language = nullptr; // LANGUAGE: a colon-separated list, in order of preference
    const char* lcAll = nullptr;
    const char* lcMessages = nullptr;
    const char* lang = nullptr;
};

LocaleVariables LocaleFromEnvironment();

// "ja" or "en" for the setting `lang`: "ja" and "en" as they are, and for "auto" the messages' locale as
// gettext reads it: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty names it, and
// unless it is the C locale, LANGUAGE's list goes before it. The first of those that starts with "ja" or
// "en" wins (the game speaks only these two); with none, English.
std::string PlayerLanguage(const std::string& lang, const LocaleVariables& locale);
