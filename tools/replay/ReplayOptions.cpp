// The table of zembrak-replay's options: each row is parsed, stored and described in the usage from one
// place.
#include "replay/ReplayOptions.h"

#include <charconv>
#include <string_view>

#include "cli/DataFolder.h"
#include "cli/OptionTable.h"

namespace {

// Turns the command line into a ReplayOptions through one table, whose rows pair an option's name
// and help text with a function that checks and stores its value. ParseReplayArgs gives the table
// to the shared parser and then refuses combinations that no single row can see; ReplayUsageText
// lists the same table, so a new row shows up in both. Numbers go through ParseNumber, which
// accepts a text only if it is used up to its last character: "12" passes, while "12x", an empty
// text and a value too large for the type are refused.
template <typename Number> bool ParseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

std::string BadValue(std::string_view value, std::string_view option, std::string_view expected) {
    return "bad value '" + std::string(value) + "' for --" + std::string(option) + ": expected " +
           std::string(expected);
}

// A row's function returns false with the error set to refuse a value. Rows with an empty
// placeholder, such as run and help, ignore the value and just set a flag.
constexpr OptionRow<ReplayOptions> Options[] = {
    {"root", "DIR", "the folder whose ./data the game reads, entered as it is",
     [](ReplayOptions& o, std::string_view value, std::string&) {
         o.root = value;
         return true;
     }},
    {"data", "DIR", "read the data from DIR/data, as zembrak --data does",
     [](ReplayOptions& o, std::string_view value, std::string& error) {
         return ReadDataOption(value, o.dataFolder, error);
     }},
    {"seed", "N", "seed the random numbers with N (default 1; a recording's own)",
     [](ReplayOptions& o, std::string_view value, std::string& error) {
         // The unsigned 32-bit type of the field sets the range: from_chars takes no minus sign
         // for it and reports 4294967296 as out of range.
         if (!ParseNumber(value, o.seed)) {
             error = BadValue(value, "seed", "a number from 0 to 4294967295");
             return false;
         }
         // Kept apart from the value because --seed 1 looks just like the default, yet must
         // override a recording's seed.
         o.seedGiven = true;
         return true;
     }},
    {"frames", "N", "end the run before frame N, as if the window were closed",
     [](ReplayOptions& o, std::string_view value, std::string& error) {
         // The field is signed, so "-5" parses and has to be refused here; a negative count would
         // otherwise mean no limit.
         if (!ParseNumber(value, o.frames) || o.frames < 0) {
             error = BadValue(value, "frames", "a frame count of 0 or more");
             return false;
         }
         return true;
     }},
    {"input", "FILE", "hold the buttons of the input script or recording FILE",
     [](ReplayOptions& o, std::string_view value, std::string&) {
         o.inputPath = value;
         return true;
     }},
    {"dump", "FILE", "write each frame's state as a JSON line to FILE ('-': standard output)",
     [](ReplayOptions& o, std::string_view value, std::string&) {
         o.dumpPath = value;
         return true;
     }},
    {"shot", "FRAME:FILE.png", "save FRAME as shown to FILE.png (may be given again)",
     [](ReplayOptions& o, std::string_view value, std::string& error) {
         // Only the first colon splits, so the path may hold more of them: "120:C:/a.png" gives
         // frame 120 and the path "C:/a.png".
         const std::size_t colon = value.find(':');
         ShotRequest shot;
         // The missing colon is tested first, since the later tests use its position. The last one
         // refuses an empty path, as in "120:".
         if (colon == std::string_view::npos || !ParseNumber(value.substr(0, colon), shot.frame) ||
             shot.frame < 0 || colon + 1 == value.size()) {
             error = BadValue(value, "shot", "FRAME:FILE.png");
             return false;
         }
         shot.path = value.substr(colon + 1);
         // Appending lets the option be repeated, whereas the rows that assign a value keep the
         // last one.
         o.shots.push_back(shot);
         return true;
     }},
    {"audio", "FILE.wav", "write the run's sound to FILE.wav, 48 kHz",
     [](ReplayOptions& o, std::string_view value, std::string&) {
         o.audioPath = value;
         return true;
     }},
    {"run", "", "play the stages in a row: A on a cleared stage starts the next (a run's recording does)",
     [](ReplayOptions& o, std::string_view, std::string&) {
         o.run = true;
         return true;
     }},
    {"stages", "DIR", "play the stage set in the folder DIR instead of the game's own stages",
     [](ReplayOptions& o, std::string_view value, std::string&) {
         o.stageSet = value;
         return true;
     }},
    {"help", "", "show this help and exit",
     [](ReplayOptions& o, std::string_view, std::string&) {
         o.showHelp = true;
         return true;
     },
     'h'},
};

} // namespace

bool ParseReplayArgs(int argc, const char* const* argv, ReplayOptions& options, std::string& error) {
    if (!ParseOptions<ReplayOptions>(argc, argv, Options, options, error)) {
        return false;
    }
    // Checked after the whole line is parsed, so the order of the two options does not matter.
    if (!options.root.empty() && !options.dataFolder.empty()) {
        error = "options '--root' and '--data' cannot be used together";
        return false;
    }
    return true;
}

std::string ReplayUsageText() {
    // The synopsis is written by hand and must be changed together with the table; only the option
    // list below it follows by itself.
    return "Usage: zembrak-replay [--root DIR | --data DIR] [--seed N] [--frames N] [--input FILE]\n"
           "                      [--dump FILE] [--shot FRAME:FILE.png]... [--audio FILE.wav] [--run]\n"
           "Run the game headless from a seed and a script of buttons, and save what each frame did.\n\n" +
           OptionList<ReplayOptions>(Options) + "\n" + DataFolderHelp() +
           "--root DIR reads DIR/data, wherever the data is.\n";
}
