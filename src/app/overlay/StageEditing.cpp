// The editor's session in the layer, and the way to the edit's stage and back.
#include "app/overlay/StageEditing.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "editor/RescuedEdit.h"
#include "game/GameState.h"

// Holds the editing session and switches between its panel and a play of the edit. PlayEdit begins
// the play, sets a goal for the menu presses and closes the panels; PadBits then puts those
// presses in place of the player's buttons. AfterFrame follows the game's screen and, once the
// stage has been reached and the title is back, ends the play and opens the panel again.
StageEditing::StageEditing(PanelHost& host) : host_(host) {}

StageEditing::~StageEditing() {
    KeepUnsaved();
}

void StageEditing::EndNow() {
    KeepUnsaved();
    if (session_) {
        session_->Autoplay().Kill();
    }
}

void StageEditing::KeepUnsaved() {
    // Under a name of its own, made anew: an earlier rescued edit, or a link or a FIFO someone put at the
    // name, is passed over and left as it is.
    if (session_ && !left_ && session_->Edit().Changed()) {
        const std::string& path = session_->Path();
        const std::string first = RescuedEditName(path, 1);
        std::string kept;
        std::string error;
        if (!RescueEdit(path, session_->Edit().Grid(), kept, error)) {
            std::fprintf(stderr, "zembrak: %s was not saved, and the edit is lost: %s\n", path.c_str(),
                         error.c_str());
        } else if (kept == first) {
            std::fprintf(stderr, "zembrak: %s was not saved; the edit is kept in %s\n", path.c_str(),
                         kept.c_str());
        } else {
            std::fprintf(stderr, "zembrak: %s was not saved; the edit is kept in %s, since %s is taken\n",
                         path.c_str(), kept.c_str(), first.c_str());
        }
        left_ = true; // kept once
    }
}

void StageEditing::Edit(const std::string& path, const std::string& dataFolder) {
    // A play of the former session is ended before that session is replaced.
    if (session_) {
        session_->EndPlay();
    }
    session_ = std::make_unique<EditorSession>(path, dataFolder);
    session_->TakePictures(pictures_);
    left_ = false;
    presses_.Go(MenuGoal::None);
    reachedStage_ = false;
    // Without the game's pictures the panel has to wait; AfterFrame takes them and then opens it.
    if (picturesTaken_) {
        OpenPanel();
    } else {
        pending_ = true;
    }
}

void StageEditing::OpenPanel() {
    host_.Open(std::make_unique<StageEditorPanel>(*session_, *this));
}

void StageEditing::AfterFrame(const GameState& state, const MenuView& view) {
    if (!picturesTaken_) {
        picturesTaken_ = true;
        // Taken once and kept here, so that a later session gets them without waiting for a frame.
        std::copy(std::begin(state.ImgBlock), std::end(state.ImgBlock), pictures_);
        if (session_) {
            session_->TakePictures(pictures_);
        }
    }
    if (pending_ && session_) {
        pending_ = false;
        OpenPanel();
        return;
    }
    if (!Playing()) {
        return;
    }
    // The stage counts as reached only when the presses have no goal left, so the player is then
    // in control.
    if (view.screen == ScreenPlay && presses_.Goal() == MenuGoal::None) {
        reachedStage_ = true;
    }
    // Back on the title (after Escape, a game over or a clear): the game's Stage1 again, and the editor.
    if (reachedStage_ && view.screen == ScreenTitle) {
        session_->EndPlay();
        reachedStage_ = false;
        presses_.Go(MenuGoal::None);
        OpenPanel();
    }
}

unsigned int StageEditing::PadBits(unsigned int real, const MenuView& view) {
    return presses_.Goal() == MenuGoal::None ? real : presses_.Next(view);
}

bool StageEditing::Playing() const {
    return session_ && session_->Playing();
}

bool StageEditing::LeaveStage() {
    if (!Playing()) {
        return false;
    }
    // This only sets the goal; the play ends in AfterFrame when the title shows.
    presses_.Go(MenuGoal::Title);
    return true;
}

void StageEditing::PlayEdit() {
    if (recording_) {
        host_.Notice(EditorSaid(EditorRecording, host_.Language()));
        return;
    }
    std::string error;
    if (!session_->BeginPlay(error)) {
        host_.Notice(error);
        return;
    }
    reachedStage_ = false;
    presses_.Go(MenuGoal::Stage);
    host_.CloseAll();
}
