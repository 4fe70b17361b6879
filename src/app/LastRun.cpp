// The last run's place under the XDG state folder, and making that folder.
#include "app/LastRun.h"

#include <filesystem>
#include <system_error>

#include "platform/files/UserFolder.h"

std::string LastRunPath(const char* xdgStateHome, const char* home) {
    const std::string folder = UserFolder(xdgStateHome, home, ".local/state");
    return folder.empty() ? folder : folder + "/last.zrec";
}

bool MakeFolderFor(const std::string& path, std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}
