// Choosing the folder whose data/ the game reads, wherever it was started from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The installed data folder, relative to the folder of the installed program: ../share/zembrak under the
// usual GNU directories.
extern const char* const InstalledDataFromProgram;

struct DataSearch {
    std::string asked;      // --data, else ZEMBRAK_DATA; empty when neither is given
    std::string workingDir; // where the game was started
    std::string executable; // the running program's own path; empty when unknown
};

struct DataFolderChoice {
    std::string folder;             // the first place tried that holds data/; empty when none does
    std::vector<std::string> tried; // every place looked at, in order
};

// A folder that was asked for is the only one tried, so a wrong --data is reported rather than passed
// over; otherwise the working directory, then the installed data folder beside the program's own folder.
DataFolderChoice ChooseDataFolder(const DataSearch& search);

// The folder whose data/ `program` reads: the one asked on its command line, else ZEMBRAK_DATA, else the
// working directory, else the installed one. Empty, after one line on stderr ("PROGRAM: no data/ folder
// in ...") naming the places tried, when none holds the data.
std::string FindDataFolder(const std::string& askedOnCommandLine, const std::string& program);

// Makes the folder FindDataFolder chose the working directory, so that the game's ./data paths land in
// it. False, after one line on stderr, when there is none or it cannot be entered.
bool EnterDataFolder(const std::string& askedOnCommandLine, const std::string& program);

// The value of --data: the folder made absolute, as the program may leave the working directory before
// it looks there. False with `error` set for an empty value.
bool ReadDataOption(std::string_view value, std::string& folder, std::string& error);

// The order FindDataFolder looks in, as the programs' --help tells it.
std::string DataFolderHelp();
