// What zembrak-stagecheck is asked to check, and reading that from the command line.
#pragma once

#include <string>
#include <vector>

struct StagecheckOptions {
    int seeds = 3;
    int budget = 40000;
    bool play = true;
    bool verbose = false;
    bool openGame = false;  // --play: the game opens the file once it passes
    std::string tune;       // --tune: with --play, the tune the stage is played with
    std::string record;     // input script of the first seed's run, for zembrak-replay
    std::string dataFolder; // --data, made absolute; empty: ZEMBRAK_DATA, the current folder, the installed
    bool showHelp = false;
    std::vector<std::string> files;
};

// False with `error` set to one line for an unknown option, a bad count, no file, or --play or --tune
// used other than with one file.
bool ParseStagecheckArgs(int argc, const char* const* argv, StagecheckOptions& options, std::string& error);

// What --help prints: the synopsis, what the checker does, the options from the parser's own table.
std::string StagecheckUsageText();
