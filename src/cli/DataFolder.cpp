// Finds the data folder (asked for, the working directory, or installed beside the program) and enters it.
#include "cli/DataFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

// Picks the folder that holds data/ and makes it the working directory. FindDataFolder gathers the
// candidates from the command line, the environment and the system, ChooseDataFolder tests them in
// order, and EnterDataFolder moves into the winner. ReadDataOption has to run before that move,
// since a relative folder would afterwards resolve against a different directory.
const char* const InstalledDataFromProgram = ZEMBRAK_INSTALLED_DATA;

DataFolderChoice ChooseDataFolder(const DataSearch& search) {
    std::vector<std::string> places;
    // A folder that was asked for shuts out the fallbacks, so a mistyped one ends in an error that
    // names it.
    if (!search.asked.empty()) {
        places.push_back(search.asked);
    } else {
        places.push_back(search.workingDir);
        if (!search.executable.empty()) {
            const fs::path installed = fs::path(search.executable).parent_path() / InstalledDataFromProgram;
            places.push_back(installed.lexically_normal().string());
        }
    }
    DataFolderChoice choice;
    for (const std::string& place : places) {
        // Noted before the test, so that the error message also names the places that failed.
        choice.tried.push_back(place);
        std::error_code ec;
        // With the error code given, an unreadable or absent place counts as no folder instead of
        // throwing.
        if (fs::is_directory(fs::path(place) / "data", ec)) {
            choice.folder = place;
            break;
        }
    }
    return choice;
}

static std::string JoinPlaces(const std::vector<std::string>& places) {
    std::string text;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // One place gives "a", two give "a or b", three give "a, b or c".
        text += i == 0 ? "" : i + 1 == places.size() ? " or " : ", ";
        text += places[i];
    }
    return text;
}

std::string FindDataFolder(const std::string& askedOnCommandLine, const std::string& program) {
    DataSearch search;
    search.asked = askedOnCommandLine;
    if (search.asked.empty()) {
        const char* env = std::getenv("ZEMBRAK_DATA");
        search.asked = env ? env : "";
    }
    std::error_code ec;
    search.workingDir = fs::current_path(ec).string();
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // The link read resets ec, so this tests that call alone; without a path the installed folder
    // is not tried.
    search.executable = ec ? std::string() : self.string();

    const DataFolderChoice choice = ChooseDataFolder(search);
    if (choice.folder.empty()) {
        std::fprintf(stderr, "%s: no data/ folder in %s; name the folder that holds it with --data DIR\n",
                     program.c_str(), JoinPlaces(choice.tried).c_str());
    }
    return choice.folder;
}

bool EnterDataFolder(const std::string& askedOnCommandLine, const std::string& program) {
    const std::string folder = FindDataFolder(askedOnCommandLine, program);
    if (folder.empty()) {
        return false;
    }
    std::error_code ec;
    fs::current_path(folder, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot enter %s: %s\n", program.c_str(), folder.c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

std::string DataFolderHelp() {
    return std::string(
               "The data folder is, in this order: the one given by --data or ZEMBRAK_DATA; the current\n"
               "folder if it holds data/; the installed one, ") +
           InstalledDataFromProgram + " beside the program's folder.\n";
}

bool ReadDataOption(std::string_view value, std::string& folder, std::string& error) {
    if (value.empty()) {
        error = "option '--data' needs a folder";
        return false;
    }
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(value), ec);
    // If no absolute path can be made, the value is kept as it was typed.
    folder = ec ? std::string(value) : absolute.lexically_normal().string();
    return true;
}
