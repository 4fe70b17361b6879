// What zembrak-stagecheck is asked to check, and reading that from the command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StagecheckOptions {
    int seeds = 3;
    int budget = 40000;
    bool play = true;
    bool verbose = false;
    bool openGame = false;    // --play: the game opens the file once it passes
    std::string tune;         // --tune: with --play, the tune the stage is played with
    bool link = false;        // --link: print each file's link fragment instead of checking it
    std::string record;       // recording of the first seed's run, for zembrak --stage FILE --watch
    std::string recordScript; // input script of the first seed's run, for zembrak-replay
    std::string dataFolder;   // --data, made absolute; empty: ZEMBRAK_DATA, the current folder, the installed
    // Making stages instead of checking them: --generate N (from --seed, at --difficulty) or --day DATE,
    // written to --out (a folder for --generate, a file for --day).
    int generate = 0;
    std::uint64_t seed = 1;
    int difficulty = 3;
    std::string day;
    std::string out;
    bool showHelp = false;
    std::vector<std::string> files;
};

// False with `error` set to one line for an unknown option, a bad count, no file (unless making stages),
// --play or --tune used other than with one file, --link with anything it cannot go with, or a bad date.
bool ParseStagecheckArgs(int argc, const char* const* argv, StagecheckOptions& options, std::string& error);

// What --help prints: the synopsis, what the checker does, the options from the parser's own table.
std::string StagecheckUsageText();
