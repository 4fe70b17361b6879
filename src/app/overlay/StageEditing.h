// The stage editor within the layer: the session of the stage being edited, its panel opened once the
// game's pictures are there, and its play as Stage1 (F5), driven by the game's own buttons to the stage
// and, after Escape, back to the title, where the editor opens again with the edit and its history.
#pragma once

#include <memory>
#include <string>

#include "app/overlay/EditorSession.h"
#include "app/overlay/EditorWords.h"
#include "app/overlay/MenuPresses.h"
#include "app/overlay/Panel.h"
#include "app/overlay/StageEditorPanel.h"

struct GameState;

class StageEditing : public EditorHost {
  public:
    explicit StageEditing(PanelHost& host);
    ~StageEditing() override;

    // Edits `path`, in the folder the game runs in (`dataFolder`); the editor opens over the game as
    // soon as a frame has been drawn.
    void Edit(const std::string& path, const std::string& dataFolder);
    // The run is being recorded: a play of the edit would not be the run the recording holds.
    void SetRecording(bool recording) { recording_ = recording; }
    bool Recording() const { return recording_; }

    // From the after-frame hook.
    void AfterFrame(const GameState& state, const MenuView& view);
    // The buttons the game reads: the presses to and from the stage while they last, else the player's.
    unsigned int PadBits(unsigned int real, const MenuView& view);
    // While the edit is played, Escape never ends the game: it leads back to the editor.
    bool Playing() const;
    // Escape on the stage (after the question, when it is asked): back to the editor. False when no
    // edit is being played.
    bool LeaveStage();

    // The game ends at once, with no destructor to run (the display is gone): the edit not saved is kept as
    // a closed window keeps it, and the autoplayer's checker killed.
    void EndNow();

    // EditorHost
    void PlayEdit() override;
    void EditorLeft() override { left_ = true; }

  private:
    void OpenPanel();
    // The window closed with the edit not saved: it is kept beside the file rather than lost.
    void KeepUnsaved();

    PanelHost& host_;
    std::unique_ptr<EditorSession> session_;
    MenuPresses presses_;
    bool pending_ = false; // the panel opens after the next frame
    bool picturesTaken_ = false;
    int pictures_[BlockPictureCount] = {};
    bool left_ = false;         // the player has left the editor
    bool reachedStage_ = false; // the edit's play has reached its stage
    bool recording_ = false;
};
