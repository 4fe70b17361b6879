// The last run's place under the XDG state folder, and making that folder.
#include "app/LastRun.h"

#include <filesystem>
#include <system_error>

// Picks where the recording goes from two environment values, passing over unset or relative ones,
// and separately creates the folder such a path needs; neither step writes the recording itself.
std::string LastRunPath(const char* xdgStateHome, const char* home) {
    if (xdgStateHome != nullptr && xdgStateHome[0] == '/') {
        return std::string(xdgStateHome) + "/zembrak/last.zrec";
    }
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/state/zembrak/last.zrec";
    }
    return "";
}

bool MakeFolderFor(const std::string& path, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // Missing parents are made too, and a folder that already exists leaves ec clear.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}
