// What a replay run is asked to do, and reading that from the command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ShotRequest {
    int frame = 0;
    std::string path;
};

struct ReplayOptions {
    std::string root;       // --root: entered as it is; empty: the data folder is looked for
    std::string dataFolder; // --data, made absolute; empty: ZEMBRAK_DATA, the current folder, the installed
    std::uint32_t seed = 1; // what the random generator is seeded with
    bool seedGiven = false; // --seed was given: it wins over a recording's own seed
    int frames = -1;        // the window closes before this frame; -1: no limit
    std::string inputPath;  // empty: no buttons at all
    std::string dumpPath;   // empty: no dump; "-": standard output
    std::vector<ShotRequest> shots;
    std::string audioPath; // empty: no sound file
    bool run = false;      // --run: a cleared stage leads to the next; a recording of a run is one anyway
    std::string stageSet;  // --stages: the folder of the set played; empty: the game's own stages
    bool showHelp = false;
};

// False with `error` set to one line for an unknown option, a missing value or a malformed number.
bool ParseReplayArgs(int argc, const char* const* argv, ReplayOptions& options, std::string& error);

// What --help prints: the synopsis, the options from the table the parser reads, the data folder's order.
std::string ReplayUsageText();
