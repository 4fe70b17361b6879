// Standing a linked stage or set behind the game's stage names, after the game's own readers found it sound.
#include "web/LinkedStages.h"

#include <vector>

#include "game/StageFile.h"
#include "game/StageTable.h"
#include "platform/DataFiles.h"
#include "stageset/StageNames.h"
#include "stageset/StageSet.h"

bool PlayLinkedStages(const std::string& stagePath, const std::string& setFolder, std::string& error) {
    if (!setFolder.empty()) {
        StageSet set;
        if (!ReadStageSet(setFolder, set, error))
            return false;
        PlayStageSet(set);
    }
    if (!stagePath.empty()) {
        RedirectDataFile(StageTable[0].file, stagePath);
        int grid[GridColumns][GridRows];
        std::vector<unsigned char> text;
        if (!ReadStageGrid(StageTable[0].file, grid, text, error))
            return false;
        NameFirstStage(StageNameOfFile(stagePath));
    }
    return true;
}
