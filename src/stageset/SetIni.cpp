// Reading set.ini line by line.
#include "stageset/SetIni.h"

#include <string_view>

namespace {

// The field of `ini` a key sets; nullptr for a key this version does not know.
std::string* FieldOf(std::string_view key, SetIni& ini) {
    if (key == "title") {
        return &ini.title;
    }
    if (key == "author") {
        return &ini.author;
    }
    if (key.size() == 6 && key.starts_with("stage") && key[5] >= '1' && key[5] < '1' + StageCount) {
        return &ini.stageNames[key[5] - '1'];
    }
    return nullptr;
}

// A title, an author or a stage's name is shown in one line of a menu; a longer one is not meant for it.
constexpr std::size_t LongestValue = 60;

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

bool ParseSetIni(const std::string& text, SetIni& ini, std::string& error) {
    SetIni read;
    std::string_view rest = text;
    if (rest.starts_with("\xEF\xBB\xBF")) { // a byte order mark, as some editors write
        rest.remove_prefix(3);
    }
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = Trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line[0] == '#' || line[0] == ';') {
            continue;
        }
        const std::size_t equals = line.find('=');
        const std::string_view key = equals == std::string_view::npos ? line : Trim(line.substr(0, equals));
        if (equals == std::string_view::npos || key.empty()) {
            error = "line " + std::to_string(number) + ": not 'key = value'";
            return false;
        }
        const std::string_view value = Trim(line.substr(equals + 1));
        std::string* field = FieldOf(key, read);
        if (field == nullptr) {
            continue;
        }
        if (value.size() > LongestValue) {
            const std::string what =
                key.starts_with("stage") ? "name of " + std::string(key) : std::string(key);
            error = "line " + std::to_string(number) + ": the " + what + " is longer than " +
                    std::to_string(LongestValue) + " bytes";
            return false;
        }
        *field = std::string(value);
    }
    ini = read;
    return true;
}
