// The edited stage's file, its play as Stage1 and the way back.
#include "app/overlay/EditorSession.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "game/StageTable.h"
#include "platform/DataFiles.h"
#include "stageset/StageNames.h"

namespace {

EditGrid Opened(const std::string& path, EditOpen& how, std::string& message) {
    EditGrid grid;
    how = OpenStageForEdit(path, grid, message);
    return grid;
}

} // namespace

EditorSession::EditorSession(std::string path, std::string dataFolder)
    : path_(std::move(path)), dataFolder_(std::move(dataFolder)), edit_(Opened(path_, opened_, refused_)) {
    for (int& picture : pictures_) {
        picture = -1;
    }
}

EditorSession::~EditorSession() {
    EndPlay();
}

void EditorSession::TakePictures(const int (&pictures)[BlockPictureCount]) {
    for (int i = 0; i < BlockPictureCount; ++i) {
        pictures_[i] = pictures[i];
    }
}

bool EditorSession::Save(std::string& error) {
    if (!SaveStage(path_, edit_.Grid(), error)) {
        return false;
    }
    edit_.MarkSaved();
    refused_.clear();
    opened_ = EditOpen::Read;
    return true;
}

bool EditorSession::BeginPlay(std::string& error) {
    EndPlay();
    char pattern[] = "/tmp/zembrak-play-XXXXXX.txt";
    const int file = mkstemps(pattern, 4);
    if (file < 0) {
        error = std::string("cannot make a temporary stage file: ") + std::strerror(errno);
        return false;
    }
    close(file);
    if (!SaveStage(pattern, edit_.Grid(), error)) {
        unlink(pattern);
        return false;
    }
    const char* game = StageTable[0].file;
    const std::string now = DataFilePath(game);
    stageOneBefore = now == game ? "" : now;
    playFile_ = pattern;
    RedirectDataFile(game, playFile_);
    nameBefore_ = PlayedStageName(0);
    NameFirstStage(StageNameOfFile(path_));
    playing_ = true;
    return true;
}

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
