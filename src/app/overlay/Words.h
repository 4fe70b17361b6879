// A text of the executable's panels in both of the game's languages.
#pragma once

#include <string>

struct Words {
    const char* en;
    const char* ja;
    const char* In(const std::string& language) const { return language == "ja" ? ja : en; }
};
