// The parts of option reading that do not depend on a program's own options.
#include "cli/OptionTable.h"

#include <algorithm>
#include <cstdio>

// Sorts one command-line word by its leading dashes, lays out the option list and prints the
// refusal. The returned views point into the word given, so its text must outlive them. "--data=x"
// yields the name "data" and the value "x"; "--data=" yields an empty value with hasValue set,
// which ParseOptions can tell from a bare "--data".
OptionWord ReadOptionWord(std::string_view word) {
    if (word == "--") {
        return {OptionWord::EndOfOptions, {}, {}};
    }
    if (word.starts_with("--")) {
        const std::size_t equals = word.find('=');
        if (equals == std::string_view::npos) {
            return {OptionWord::Long, word.substr(2), {}};
        }
        return {OptionWord::Long, word.substr(2, equals - 2), word.substr(equals + 1), true};
    }
    if (word.size() == 2 && word[0] == '-') {
        return {OptionWord::Short, word.substr(1), {}};
    }
    if (word.size() > 2 && word[0] == '-') {
        return {OptionWord::Unknown, word, {}};
    }
    return {OptionWord::Argument, {}, {}};
}

std::string FormatOptionList(const std::vector<std::pair<std::string, std::string_view>>& rows) {
    std::size_t width = 0;
    for (const auto& row : rows) {
        width = std::max(width, row.first.size());
    }
    std::string text;
    for (const auto& [form, help] : rows) {
        std::string line = "  " + form;
        // Pads to the two-space indent, the widest form and a gap of two: with a widest form of
        // 10, each help text starts after 14 characters.
        line.resize(width + 4, ' ');
        text += line;
        text += help;
        text += '\n';
    }
    return text;
}

int RefuseCommandLine(std::string_view program, const std::string& error) {
    const std::string name(program);
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", name.c_str(), error.c_str(), name.c_str());
    return 2;
}
