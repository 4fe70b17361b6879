// Finding and listing stage sets.
#include "stageset/SetFolders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/files/UserFolder.h"

namespace fs = std::filesystem;

// Builds the player's folder paths and finds stage sets in a list of places, walked in the order
// given. The two subfolder functions pass an unknown data folder on as an empty path. The listing
// reads and checks every set it meets, while the lookup only makes sure that a folder exists and
// leaves its contents unread.
std::string PlayerDataFolder(const char* xdgDataHome, const char* home) {
    return UserFolder(xdgDataHome, home, ".local/share");
}

std::string PlayerSetsFolder(const char* xdgDataHome, const char* home) {
    const std::string data = PlayerDataFolder(xdgDataHome, home);
    return data.empty() ? data : data + "/sets";
}

std::string PlayerStagesFolder(const char* xdgDataHome, const char* home) {
    const std::string data = PlayerDataFolder(xdgDataHome, home);
    return data.empty() ? data : data + "/stages";
}

std::vector<SetChoice> ListStageSets(const std::vector<std::string>& places) {
    std::vector<SetChoice> sets;
    for (const std::string& place : places) {
        std::error_code ec;
        std::vector<fs::path> folders;
        // Errors land in `ec` instead of being thrown: a missing place gives no folders, and a
        // failure midway ends this place only.
        for (fs::directory_iterator it(place, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (it->is_directory(typeError)) {
                folders.push_back(it->path());
            }
        }
        // Directory order is unspecified, so the names are sorted here, place by place.
        std::sort(folders.begin(), folders.end());
        for (const fs::path& folder : folders) {
            SetChoice choice;
            choice.name = folder.filename().string();
            // The result can be dropped because `refusal` tells the cases apart; a refused set is
            // listed too.
            ReadStageSet(folder.string(), choice.set, choice.refusal);
            sets.push_back(choice);
        }
    }
    return sets;
}

std::string FindStageSet(const std::string& asked, const std::vector<std::string>& places) {
    if (asked.find('/') != std::string::npos) {
        return asked;
    }
    if (asked.empty() || asked == "." || asked == "..") {
        return "";
    }
    std::error_code ec;
    for (const std::string& place : places) {
        const fs::path folder = fs::path(place) / asked;
        // An empty place would leave a relative path, matching a folder where the game runs.
        if (!place.empty() && fs::is_directory(folder, ec)) {
            return folder.string();
        }
    }
    return "";
}
