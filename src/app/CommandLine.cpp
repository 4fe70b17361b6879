// The table of zembrak's options: each row is parsed, stored and described in the usage from one place.
#include "app/CommandLine.h"

#include <filesystem>
#include <string_view>

#include "cli/DataFolder.h"
#include "cli/OptionTable.h"

namespace {

// Paths are taken relative to where the player started the game, which the game leaves for its data
// folder before it reads them.
std::string AbsolutePath(std::string_view path) {
    // The error_code overload reports a failure instead of throwing, and the path is then kept as
    // typed. lexically_normal works on the text alone, so the file need not exist yet: run from
    // /home/a, "../b.zrec" becomes "/home/b.zrec".
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), ec);
    return ec ? std::string(path) : absolute.lexically_normal().string();
}

// Takes the option's name without its dashes, for the message only. An empty value leaves the
// field as it was; whether the file exists is not looked at here.
bool StorePath(std::string& field, std::string_view option, std::string_view value, std::string& error) {
    if (value.empty()) {
        error = "option '--" + std::string(option) + "' needs a file";
        return false;
    }
    field = AbsolutePath(value);
    return true;
}

// A row holds the option's name, the placeholder for its value, its help text and the function
// that stores it, with a short letter last where there is one. Options without a value have an
// empty placeholder, and their functions ignore the value passed. ParseCommandLine and UsageText
// both read this table, so a new row is parsed and listed at once.
constexpr OptionRow<CommandLine> Options[] = {
    {"data", "DIR", "read the game's pictures, sounds, tunes and stages from DIR/data",
     [](CommandLine& o, std::string_view value, std::string& error) {
         return ReadDataOption(value, o.dataFolder, error);
     }},
    {"record", "FILE", "write the run to FILE when the game ends",
     [](CommandLine& o, std::string_view value, std::string& error) {
         return StorePath(o.recordPath, "record", value, error);
     }},
    {"watch", "FILE", "watch the run recorded in FILE (Space pause, Right step, F fast, Esc end)",
     [](CommandLine& o, std::string_view value, std::string& error) {
         return StorePath(o.watchPath, "watch", value, error);
     }},
    {"race", "FILE", "race the ghost of the run recorded in FILE (anyone's recording of these stages)",
     [](CommandLine& o, std::string_view value, std::string& error) {
         return StorePath(o.racePath, "race", value, error);
     }},
    {"stage", "FILE", "play the stage file FILE as the first stage",
     [](CommandLine& o, std::string_view value, std::string& error) {
         return StorePath(o.stagePath, "stage", value, error);
     }},
    {"tune", "FILE.mid", "play the MIDI file FILE.mid with the first stage",
     [](CommandLine& o, std::string_view value, std::string& error) {
         // The ending in the placeholder is a hint to the player: no file name is refused here for
         // lacking it.
         return StorePath(o.tunePath, "tune", value, error);
     }},
    {"run", "", "play the eight stages in a row: a cleared stage leads on to the next",
     [](CommandLine& o, std::string_view, std::string&) {
         o.stagesInARow = true;
         return true;
     }},
    {"stages", "DIR", "play the stage set in the folder DIR (or the installed or own set named DIR)",
     [](CommandLine& o, std::string_view value, std::string& error) {
         if (value.empty()) {
             error = "option '--stages' needs a folder";
             return false;
         }
         std::error_code ec;
         // A value is a bare name only when it has no slash and no such folder lies in the current
         // directory. So "mine" becomes an absolute path if ./mine is a folder and otherwise stays
         // "mine" to be looked up as a set's name, while "./mine" is a path even when nothing is
         // there. An error from is_directory counts as no folder, so ec is not read.
         const bool bareName = value.find('/') == std::string_view::npos &&
                               !std::filesystem::is_directory(std::filesystem::path(value), ec);
         o.stageSet = bareName ? std::string(value) : AbsolutePath(value);
         return true;
     }},
    {"edit", "FILE", "edit the stage file FILE in the stage editor (a new one when there is none)",
     [](CommandLine& o, std::string_view value, std::string& error) {
         return StorePath(o.editPath, "edit", value, error);
     }},
    {"fullscreen", "", "play fullscreen (F11 or Alt+Enter toggles it)",
     [](CommandLine& o, std::string_view, std::string&) {
         // Shares its field with --window, so only one of the two can hold; giving both is not
         // refused.
         o.fullscreen = 1;
         return true;
     }},
    {"window", "", "play in a window",
     [](CommandLine& o, std::string_view, std::string&) {
         o.fullscreen = 0;
         return true;
     }},
    {"scale", "N",
     "show the game N times its size (1 to 8), 'auto' (the largest that fits) or 'fit' (the screen)",
     [](CommandLine& o, std::string_view value, std::string& error) {
         // The words are stored in the same field as the numbers: 0 means auto, which no accepted
         // digit can give.
         if (value == "auto" || value == "fit") {
             o.scale = value == "fit" ? CommandLine::FitScale : 0;
             return true;
         }
         // The length is tested first, so value[0] is not read from an empty value. One character
         // from '1' to '8' is the whole grammar: "0", "9", "12" and "2x" are all refused, and no
         // number can overflow.
         if (value.size() != 1 || value[0] < '1' || value[0] > '8') {
             error = "option '--scale' takes 1 to 8, 'auto' or 'fit', not '" + std::string(value) + "'";
             return false;
         }
         o.scale = value[0] - '0';
         return true;
     }},
    {"lang", "LANG", "letter the game in LANG: ja (its own Japanese), en, or auto (from the locale)",
     [](CommandLine& o, std::string_view value, std::string& error) {
         // The match is exact, so "EN" is refused. "auto" is stored as the word itself; the locale
         // is not consulted here.
         if (value != "ja" && value != "en" && value != "auto") {
             error = "option '--lang' takes ja, en or auto, not '" + std::string(value) + "'";
             return false;
         }
         o.lang = std::string(value);
         return true;
     }},
    {"help", "", "show this help and exit",
     [](CommandLine& o, std::string_view, std::string&) {
         // Only sets a flag: parsing goes on, and the checks of ParseCommandLine still apply to
         // the other options given.
         o.showHelp = true;
         return true;
     },
     'h'},
    {"version", "", "show the version and exit",
     [](CommandLine& o, std::string_view, std::string&) {
         o.showVersion = true;
         return true;
     }},
};

} // namespace

// On false, error says why, and options may already hold values from the command line, so a caller
// should not go on with them. The pairs are checked after all options are read, which makes their
// order on the command line irrelevant.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& options, std::string& error) {
    if (!ParseOptions<CommandLine>(argc, argv, Options, options, error)) {
        return false;
    }
    // An empty path means the option was not given; this holds because StorePath refuses empty
    // values.
    if (!options.recordPath.empty() && !options.watchPath.empty()) {
        error = "options '--record' and '--watch' cannot be used together";
        return false;
    }
    // A run watched is no game of the player's to race.
    if (!options.racePath.empty() && !options.watchPath.empty()) {
        error = "options '--race' and '--watch' cannot be used together";
        return false;
    }
    // The editor plays its stage in place of Stage1, which no recording could replay.
    if (!options.editPath.empty() && (!options.recordPath.empty() || !options.watchPath.empty())) {
        // Exactly one of the two paths is set here, since both together were refused above. An
        // empty recordPath therefore means that --watch is the one to name.
        error = std::string("option '--edit' cannot be used with '--") +
                (options.recordPath.empty() ? "watch" : "record") + "'";
        return false;
    }
    return true;
}

std::string UsageText() {
    std::string text = "Usage: zembrak [OPTION]...\nPlay Zembrak, a block-breaking game.\n\n";
    // Built from the same table the parser uses, so the help cannot list an option that is not in
    // it.
    text += OptionList<CommandLine>(Options);
    text += "\nThe settings live in $XDG_CONFIG_HOME/zembrak/settings.ini (else ~/.config/zembrak/); the\n"
            "options above win over them for the run they are given on.\n";
    text += "The records, each with the recording that set it, live in $XDG_DATA_HOME/zembrak/records\n"
            "(else ~/.local/share/zembrak/records/); F1 lists them and plays them back.\n\n";
    text += DataFolderHelp();
    return text;
}

std::string VersionText() {
    // The version is joined to the name at compile time, so ZEMBRAK_VERSION must be defined as a
    // quoted string literal.
    return "zembrak " ZEMBRAK_VERSION;
}
