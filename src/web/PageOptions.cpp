// Reading the page's arguments: a few options, each checked, none of them required.
#include "web/PageOptions.h"

#include <charconv>
#include <cstring>

// Walks the arguments once, left to right, writing each accepted option straight into `options`
// and stepping over the value it used. The first bad argument ends the walk, so after a failure
// `options` may already hold the ones before it. An option given twice keeps its last value.
bool ParsePageOptions(int argc, const char* const* argv, PageOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Null at the last argument, which sends an option still needing a value to the final
        // branch, as incomplete.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--dump") {
            options.dump = true;
        } else if (arg == "--seed" && value != nullptr) {
            const char* end = value + std::strlen(value);
            const auto [at, ec] = std::from_chars(value, end, options.seed);
            // The whole text must be the number: "12x" stops before `end`, "4294967296" overflows
            // 32 bits, and "-1" fails because the seed is unsigned.
            if (ec != std::errc() || at != end || at == value) {
                error = std::string("the seed '") + value + "' is not a number from 0 to 4294967295";
                return false;
            }
            options.seedGiven = true;
            ++i;
        } else if (arg == "--speed" && value != nullptr) {
            const char* end = value + std::strlen(value);
            const auto [at, ec] = std::from_chars(value, end, options.speed);
            // The speed is signed, so "-3" parses and the lower bound is what refuses it; 0 and 65
            // are refused too.
            if (ec != std::errc() || at != end || options.speed < 1 || options.speed > 64) {
                error = std::string("the speed '") + value + "' is not a whole number from 1 to 64";
                return false;
            }
            ++i;
        } else if (arg == "--watch" && value != nullptr) {
            options.watchPath = value;
            ++i;
        } else if (arg == "--stage" && value != nullptr) {
            options.stagePath = value;
            ++i;
        } else if (arg == "--stages" && value != nullptr) {
            options.stageSet = value;
            ++i;
        } else if (arg == "--run") {
            options.game.stagesInARow = true;
        } else if (arg == "--lang" && value != nullptr) {
            const std::string lang = value;
            if (lang != "auto" && lang != "ja" && lang != "en") {
                error = "the language '" + lang + "' is not auto, ja or en";
                return false;
            }
            options.game.lang = lang;
            ++i;
        } else if (arg == "--race" && value != nullptr) {
            options.game.racePath = value;
            ++i;
        } else {
            error = "the page was opened with an unknown or incomplete option '" + arg + "'";
            return false;
        }
    }
    return true;
}
