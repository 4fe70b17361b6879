// The table of zembrak-stagecheck's options: each row is parsed, stored and described in the usage from
// one place.
#include "stagecheck/StagecheckOptions.h"

#include <charconv>
#include <string_view>

#include "cli/DataFolder.h"
#include "cli/OptionTable.h"

namespace {

bool ReadCount(std::string_view value, std::string_view option, int& count, std::string& error) {
    const char* end = value.data() + value.size();
    int read = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), end, read);
    if (value.empty() || ec != std::errc() || ptr != end || read < 1 || read > 10000000) {
        error = "option '--" + std::string(option) + "' takes a number from 1 to 10000000, not '" +
                std::string(value) + "'";
        return false;
    }
    count = read;
    return true;
}

constexpr OptionRow<StagecheckOptions> Options[] = {
    {"seeds", "N", "play each stage with seeds 1 to N (default 3)",
     [](StagecheckOptions& o, std::string_view value, std::string& error) {
         return ReadCount(value, "seeds", o.seeds, error);
     }},
    {"budget", "FRAMES", "give each play FRAMES play frames to clear the stage (default 40000)",
     [](StagecheckOptions& o, std::string_view value, std::string& error) {
         return ReadCount(value, "budget", o.budget, error);
     }},
    {"no-play", "", "check the layout only",
     [](StagecheckOptions& o, std::string_view, std::string&) {
         o.play = false;
         return true;
     }},
    {"verbose", "", "tell each ball lost",
     [](StagecheckOptions& o, std::string_view, std::string&) {
         o.verbose = true;
         return true;
     }},
    {"record", "SCRIPT", "write the first seed's buttons to SCRIPT, an input script for zembrak-replay",
     [](StagecheckOptions& o, std::string_view value, std::string&) {
         o.record = value;
         return true;
     }},
    {"play", "", "open the game with FILE as its first stage once it passes (zembrak --stage)",
     [](StagecheckOptions& o, std::string_view, std::string&) {
         o.openGame = true;
         return true;
     }},
    {"tune", "FILE.mid", "with --play, play the MIDI file FILE.mid with the stage",
     [](StagecheckOptions& o, std::string_view value, std::string&) {
         o.tune = value;
         return true;
     }},
    {"data", "DIR", "play on the data in DIR/data, as zembrak --data does",
     [](StagecheckOptions& o, std::string_view value, std::string& error) {
         return ReadDataOption(value, o.dataFolder, error);
     }},
    {"help", "", "show this help and exit",
     [](StagecheckOptions& o, std::string_view, std::string&) {
         o.showHelp = true;
         return true;
     },
     'h'},
};

bool AddFile(StagecheckOptions& options, std::string_view file, std::string&) {
    options.files.emplace_back(file);
    return true;
}

} // namespace

bool ParseStagecheckArgs(int argc, const char* const* argv, StagecheckOptions& options, std::string& error) {
    if (!ParseOptions<StagecheckOptions>(argc, argv, Options, options, error, AddFile)) {
        return false;
    }
    if (options.showHelp) {
        return true;
    }
    if (options.files.empty()) {
        error = "no stage file given";
        return false;
    }
    if (options.openGame && options.files.size() != 1) {
        error = "option '--play' takes one stage file, not " + std::to_string(options.files.size());
        return false;
    }
    if (!options.tune.empty() && !options.openGame) {
        error = "option '--tune' goes with '--play'";
        return false;
    }
    return true;
}

std::string StagecheckUsageText() {
    return "Usage: zembrak-stagecheck [OPTION]... FILE|DIR...\n"
           "       zembrak-stagecheck [OPTION]... --play [--tune FILE.mid] FILE\n"
           "Read each stage file as the game does, count its blocks by kind, list blocks that overlap or\n"
           "that the ball cannot reach, and play it headless with an autoplayer, one game a seed.\n"
           "A folder DIR is a stage set: it fails when the game would refuse it (a stage, a tune of its\n"
           "own, its set.ini), and each of its stage1.txt to stage8.txt is checked as a file is.\n\n" +
           OptionList<StagecheckOptions>(Options) + "\n" + DataFolderHelp() +
           "\nExit status: 0 when every file passes, 1 when one fails, 2 for a usage error.\n";
}
