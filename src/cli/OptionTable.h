// Reading a program's command line from one table of its options, the way the GNU tools do.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <typename Options> struct OptionRow {
    std::string_view name;      // the long form, without the leading "--"
    std::string_view valueName; // empty: the option takes no value
    std::string_view help;
    // Stores the option; false with `error` set to one line when the value is not acceptable.
    bool (*store)(Options& options, std::string_view value, std::string& error);
    char letter = 0; // the short form ('h' for -h), or none
};

// One word of the command line as a table reads it.
struct OptionWord {
    enum Kind { Long, Short, Unknown, Argument, EndOfOptions } kind;
    std::string_view name;  // without its dashes, for Long and Short
    std::string_view value; // what follows '=' in a long option
    bool hasValue = false;  // an '=' was given
};

// `--name[=value]`, `-x`, `--`; any other word starting with '-' is Unknown, and the rest are arguments
// (a lone "-" too, as the GNU tools take it).
OptionWord ReadOptionWord(std::string_view word);

// Two columns: "  -h, --help    show this help and exit", the help lined up after the widest form.
std::string FormatOptionList(const std::vector<std::pair<std::string, std::string_view>>& rows);

// Reads argv[1..] against `table`. Arguments go to `argument`, or are refused when it is null; after "--"
// every word is an argument. False with `error` set to one line, without the program's name.
template <typename Options>
bool ParseOptions(int argc, const char* const* argv, std::span<const OptionRow<Options>> table,
                  Options& options, std::string& error,
                  bool (*argument)(Options& options, std::string_view word, std::string& error) = nullptr) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        const OptionWord read =
            optionsEnded ? OptionWord{OptionWord::Argument, {}, {}} : ReadOptionWord(word);
        if (read.kind == OptionWord::EndOfOptions) {
            optionsEnded = true;
            continue;
        }
        if (read.kind == OptionWord::Argument) {
            if (argument == nullptr) {
                error = "unexpected argument '" + std::string(word) + "'";
                return false;
            }
            if (!argument(options, word, error)) {
                return false;
            }
            continue;
        }
        const std::string shown =
            read.kind == OptionWord::Long ? "--" + std::string(read.name) : std::string(word);
        const OptionRow<Options>* row = nullptr;
        for (const OptionRow<Options>& candidate : table) {
            const bool named = read.kind == OptionWord::Long    ? candidate.name == read.name
                               : read.kind == OptionWord::Short ? candidate.letter == read.name[0]
                                                                : false;
            if (named) {
                row = &candidate;
                break;
            }
        }
        if (row == nullptr) {
            error = "unknown option '" + shown + "'";
            return false;
        }
        std::string_view value;
        if (row->valueName.empty()) {
            if (read.hasValue) {
                error = "option '" + shown + "' takes no value";
                return false;
            }
        } else if (read.hasValue) {
            value = read.value;
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            error = "option '" + shown + "' needs a value " + std::string(row->valueName);
            return false;
        }
        if (!row->store(options, value, error)) {
            return false;
        }
    }
    return true;
}

// The table's options as the lines of a usage text.
template <typename Options> std::string OptionList(std::span<const OptionRow<Options>> table) {
    std::vector<std::pair<std::string, std::string_view>> rows;
    for (const OptionRow<Options>& row : table) {
        std::string form = row.letter != 0 ? std::string("-") + row.letter + ", --" : "    --";
        form += row.name;
        if (!row.valueName.empty()) {
            form += ' ';
            form += row.valueName;
        }
        rows.emplace_back(form, row.help);
    }
    return FormatOptionList(rows);
}

// The GNU tools' answer to a command line they cannot read, on stderr: "PROGRAM: ERROR" and then
// "Try 'PROGRAM --help'.". Returns the exit status for it, 2.
int RefuseCommandLine(std::string_view program, const std::string& error);
