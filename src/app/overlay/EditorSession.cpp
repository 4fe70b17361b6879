// The edited stage's file, its play as Stage1 and the way back.
#include "app/overlay/EditorSession.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "editor/RescuedEdit.h"
#include "game/StageTable.h"
#include "platform/DataFiles.h"
#include "stageset/StageNames.h"

namespace {

// Runs inside the constructor's initialiser list, where `edit_` needs a finished grid but the
// outcome and the refusal line are wanted too: the grid is returned and the other two go out
// through the references.
EditGrid Opened(const std::string& path, EditOpen& how, std::string& message) {
    EditGrid grid;
    how = OpenStageForEdit(path, grid, message);
    return grid;
}

} // namespace

// `Opened` writes into `opened_` and `refused_` while `edit_` is being built, so both must stay
// declared before `edit_` in the class. Declared after it, they would be initialised later and the
// outcome would be lost.
EditorSession::EditorSession(std::string path, std::string dataFolder)
    : path_(std::move(path)), dataFolder_(std::move(dataFolder)), edit_(Opened(path_, opened_, refused_)) {
    // -1 is also what Picture() returns for a kind outside the range, so until TakePictures is
    // called every kind reads as having no picture.
    for (int& picture : pictures_) {
        picture = -1;
    }
    rescued_ = FindRescuedEdits(path_);
}

EditorSession::~EditorSession() {
    EndPlay();
}

void EditorSession::TakePictures(const int (&pictures)[BlockPictureCount]) {
    for (int i = 0; i < BlockPictureCount; ++i) {
        pictures_[i] = pictures[i];
    }
}

// On failure nothing here changes: the edit still counts as unsaved and the rescued file stays.
// After a success the file holds what the editor shows, so the refusal from opening goes and
// IsNew() turns false.
bool EditorSession::Save(std::string& error) {
    if (!SaveStage(path_, edit_.Grid(), error)) {
        return false;
    }
    edit_.MarkSaved();
    refused_.clear();
    opened_ = EditOpen::Read;
    // Comes after the stage is written, so the rescued copy is not removed while it is the one on
    // disk.
    if (!taken_.empty()) {
        // Only a regular file, as it was found: never what a link there leads to.
        struct stat status {};
        if (lstat(taken_.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            unlink(taken_.c_str());
        }
        taken_.clear();
    }
    return true;
}

bool EditorSession::TakeRescued(std::string& taken, std::string& error) {
    if (rescued_.empty()) {
        error = "no edit of " + path_ + " is kept";
        return false;
    }
    taken = rescued_.front();
    EditGrid grid;
    std::string message;
    if (OpenStageForEdit(taken, grid, message) == EditOpen::New) {
        rescued_.erase(rescued_.begin());
        error = taken + " is gone";
        return false;
    }
    // One stroke around every cell makes the whole replacement a single undo step.
    edit_.BeginStroke();
    for (int column = 0; column < GridColumns; ++column) {
        for (int row = 0; row < GridRows; ++row) {
            edit_.Set(column, row, grid.cells[column][row]);
        }
    }
    edit_.EndStroke();
    // The next Ctrl+R then takes the next newest. The file itself stays on disk, remembered in
    // `taken_`, until Save succeeds.
    rescued_.erase(rescued_.begin());
    taken_ = taken;
    return true;
}

bool EditorSession::BeginPlay(std::string& error) {
    // A play still running must end first, or its temporary file would be noted below as where
    // Stage1 came from before.
    EndPlay();
    char pattern[] = "/tmp/zembrak-play-XXXXXX.txt";
    // The 4 is the length of ".txt", which mkstemps leaves alone while it fills in the X's before
    // it. It writes into `pattern`, hence an array and not a pointer to a literal.
    const int file = mkstemps(pattern, 4);
    if (file < 0) {
        error = std::string("cannot make a temporary stage file: ") + std::strerror(errno);
        return false;
    }
    // The descriptor is not needed: the call has made the file and so claimed the name, and
    // SaveStage writes by path.
    close(file);
    if (!SaveStage(pattern, edit_.Grid(), error)) {
        unlink(pattern);
        return false;
    }
    const char* game = StageTable[0].file;
    const std::string now = DataFilePath(game);
    // A path equal to the plain name means no other file stands behind it, noted as empty. EndPlay
    // hands this value back to RedirectDataFile.
    stageOneBefore = now == game ? "" : now;
    playFile_ = pattern;
    RedirectDataFile(game, playFile_);
    // Read before NameFirstStage replaces it, or EndPlay would have the edit's name to put back.
    nameBefore_ = PlayedStageName(0);
    NameFirstStage(StageNameOfFile(path_));
    playing_ = true;
    return true;
}

// Does nothing unless a play is on, so BeginPlay and the destructor call it freely. Stage1 is
// pointed back before the temporary file is deleted, so its name never leads to a missing file.
void EditorSession::EndPlay() {
    if (!playing_) {
        return;
    }
    RedirectDataFile(StageTable[0].file, stageOneBefore);
    NameFirstStage(nameBefore_);
    unlink(playFile_.c_str());
    playFile_.clear();
    playing_ = false;
}
