// A stage being edited in the game's window: the file, the edit and its undo history, which outlive the
// editor's panel while the stage is played (F5) and come back with it, and the autoplayer's run (F6).
#pragma once

#include <string>
#include <vector>

#include "editor/AutoplayRun.h"
#include "editor/EditFile.h"
#include "editor/StageEdit.h"
#include "game/GameState.h"

class EditorSession {
  public:
    // Opens `path` as the game reads it. `dataFolder` is the folder the game runs in, for the checker.
    EditorSession(std::string path, std::string dataFolder);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    const std::string& Path() const { return path_; }
    StageEdit& Edit() { return edit_; }
    const StageEdit& Edit() const { return edit_; }
    // The line the game gives for the file as it was opened, when it would refuse it; else empty.
    const std::string& OpenedRefused() const { return refused_; }
    bool IsNew() const { return opened_ == EditOpen::New; }

    // The game's block pictures (its ImgBlock), for the editor to draw the field as play does.
    void TakePictures(const int (&pictures)[BlockPictureCount]);
    int Picture(int kind) const { return kind >= 1 && kind <= BlockPictureCount ? pictures_[kind - 1] : -1; }

    // Ctrl+S. False with `error` one line; the file is then as it was. Once the edit holds a rescued edit
    // taken in, the file that kept it is no longer needed and is taken away.
    bool Save(std::string& error);

    // The edits of this file kept when the game ended before they were saved, the newest first.
    const std::vector<std::string>& Rescued() const { return rescued_; }
    // Ctrl+R: the newest of them becomes the edit, as one step that can be undone. False with `error`
    // one line when there is none or it cannot be read; `taken` is its file's name.
    bool TakeRescued(std::string& taken, std::string& error);

    // F5: the edit, as it stands, becomes Stage1 for the game (a temporary file stands behind its name).
    bool BeginPlay(std::string& error);
    // The game's own Stage1 again, as it was before BeginPlay.
    void EndPlay();
    bool Playing() const { return playing_; }

    // Where the editor's cursor stood and which kind it placed, kept for its return after a play.
    struct Place {
        int column = 0;
        int row = 0;
        int kind = 1; // 0: the eraser
    };
    Place& Cursor() { return cursor_; }

    AutoplayRun& Autoplay() { return autoplay_; }
    const std::string& DataFolder() const { return dataFolder_; }

  private:
    std::string path_;
    std::string dataFolder_;
    EditOpen opened_ = EditOpen::New;
    std::string refused_;
    std::vector<std::string> rescued_;
    std::string taken_; // the rescued edit's file taken into the edit, until the edit is saved
    StageEdit edit_;
    int pictures_[BlockPictureCount];
    bool playing_ = false;
    std::string playFile_;      // the temporary stage file of a play
    std::string stageOneBefore; // where Stage1 was read from before the play; empty: the game's own
    std::string nameBefore_;    // and the name it went by
    Place cursor_;
    AutoplayRun autoplay_;
};
