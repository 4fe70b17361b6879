// The options of the zembrak command and reading them from the command line.
#pragma once

#include <string>

// What the player asked for on the command line; every field keeps its default when its option is absent.
struct CommandLine {
    bool showHelp = false;
    bool showVersion = false;
    std::string dataFolder; // --data: the folder that holds data/, made absolute; empty when not given
    // Made absolute like --data; empty when not given.
    std::string recordPath;    // --record: where the run is written when the game ends
    std::string watchPath;     // --watch: the recording played back in the window
    std::string racePath;      // --race: the recording whose ghost races the player
    std::string stagePath;     // --stage: the file played as stage 1
    std::string tunePath;      // --tune: the tune played with stage 1
    bool stagesInARow = false; // --run: each cleared stage leads on to the next
    // --stages: the stage set played, a folder made absolute, or a bare name of an installed or the
    // player's set; empty when not given.
    std::string stageSet;
    std::string editPath; // --edit: the stage file opened in the stage editor, made absolute
    // For this run only, over the settings file; -1 or empty when not given.
    int fullscreen = -1; // --fullscreen 1, --window 0
    static constexpr int FitScale = 9;
    int scale = -1;   // --scale: 1 to 8, 0 for the largest that fits, FitScale to fit the screen
    std::string lang; // --lang: ja, en or auto
};

// Reads GNU long options (`--name value` or `--name=value`). False with `error` set to one line for an
// unknown option, a missing or unwanted value, a malformed value or a stray argument.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& options, std::string& error);

// The usage text, built from the same table of options the parser reads.
std::string UsageText();

// "zembrak VERSION", the version being the project's.
std::string VersionText();
