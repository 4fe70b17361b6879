// Checking the player's stage as the game reads a stage, and redirecting stage 1 to it.
#include "app/OwnStage.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/StageFile.h"
#include "game/StageTable.h"
#include "platform/DataFiles.h"
#include "platform/Window.h"
#include "platform/audio/Music.h"
#include "stageset/SetFolders.h"
#include "stageset/StageNames.h"

// Each path is optional and handled separately, so a tune can be replaced while the stage stays
// the game's own. Redirections come before the checks and are not undone on false.
bool UseOwnStage(const std::string& stagePath, const std::string& tunePath) {
    if (!stagePath.empty()) {
        RedirectDataFile(StageTable[0].file, stagePath);
        int grid[GridColumns][GridRows];
        std::vector<unsigned char> text;
        std::string message;
        // Reading by the table's name, not `stagePath`, sends the check through the redirection
        // just made. The grid and text are then dropped; only success matters here.
        if (!ReadStageGrid(StageTable[0].file, grid, text, message)) {
            ReportError(message.c_str());
            return false;
        }
        NameFirstStage(StageNameOfFile(stagePath));
    }
    if (!tunePath.empty()) {
        RedirectDataFile(StageTable[0].tune, tunePath);
        PreparedTune tune;
        std::string error;
        if (!ReadTuneFile(StageTable[0].tune, tune, error)) {
            ReportError(("cannot play the tune " + tunePath + ": " + error).c_str());
            return false;
        }
    }
    return true;
}

// The second place can be an empty string, when the environment gives no folder for the player's
// sets.
std::vector<std::string> StageSetPlaces() {
    return {InstalledSetsFolder, PlayerSetsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))};
}

bool UseStageSet(const std::string& asked) {
    // The player's own set stands before an installed one of the same name.
    const std::string own = PlayerSetsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    const std::string folder = FindStageSet(asked, {own, InstalledSetsFolder});
    if (folder.empty()) {
        // With no player's folder, the message names the installed one alone. Asking for "foo"
        // also suggests "./foo".
        ReportError((asked + ": no stage set of that name in " + (own.empty() ? "" : own + " or ") +
                     InstalledSetsFolder + " (a folder elsewhere is named by its path, as ./" + asked + ")")
                        .c_str());
        return false;
    }
    StageSet set;
    std::string message;
    // The set is read in full before `PlayStageSet`, so a failure returns with the stages in play
    // unchanged.
    if (!ReadStageSet(folder, set, message)) {
        ReportError(message.c_str());
        return false;
    }
    PlayStageSet(set);
    return true;
}
