// The executable's layer over the game's frame: the panels (the quit prompt, the options and those that
// open from them) stacked over the frame, the notices of the platform's keys, the title's line on the
// options, and what the game is shown of the keys while they are up.
#pragma once

#include <memory>
#include <vector>

#include "app/DesktopRun.h"
#include "app/overlay/Notices.h"
#include "app/overlay/Panel.h"
#include "app/overlay/StageEditing.h"
#include "app/overlay/SurroundPanel.h"

struct GameState;

// What the layer knows of the game, as the last frame left it.
struct GameView {
    int screen = 0;  // a Screen
    int overlay = 0; // an Overlay
    int menuCursor = 0;
    int framesOnScreen = 0; // frames the screen has been shown, this one included
    bool onStage() const;
    bool onTitle() const;
};

class AppOverlay : public OverlayLayer, public PanelHost {
  public:
    explicit AppOverlay(DesktopRun& run);

    // From the after-frame hook: what the game's frame now shows.
    void AfterFrame(const GameState& state);

    // OverlayLayer
    bool TakeEvent(const OverlayEvent& event) override;
    bool HoldsGame() const override { return !panels_.empty(); }
    bool Shows(std::uint64_t nowMs) const override;
    std::uint64_t Draw(std::uint64_t nowMs) override;
    unsigned int PadBits(unsigned int real) override;
    bool EscapeDown(bool real) override;
    void DesktopChanged(const DesktopSettings& before, const DesktopSettings& after) override;

    // PanelHost
    const Settings& CurrentSettings() const override { return run_.applied; }
    void ChangeSettings(const Settings& settings) override;
    const std::string& Language() const override { return run_.language; }
    void Notice(const std::string& text) override;
    void Open(std::unique_ptr<Panel> panel) override;
    void CloseAll() override;
    void QuitGame() override;
    void QuitStage() override;
    void LeaveStageForTitle() override;
    void EditStage(const std::string& path) override;
    bool Recording() const override { return editing_.Recording(); }

    // The run is being recorded (a play of a stage being edited would not be the run recorded).
    void SetRecording(bool recording) { editing_.SetRecording(recording); }
    // The game ends at once (the display is gone): what the editor would keep at its end is kept now.
    void EndNow() { editing_.EndNow(); }
    RaceSession& Race() override { return race_; }
    const RaceSession& Race() const override { return race_; }
    void RestartInARow(bool inARow) override;
    void PlayStage(const std::string& path) override;
    void RaceRun(const std::string& recording, const std::string& stage, bool inARow) override;
    void DrawOnFrame() override;
    void DrawSurround(const SurroundPlace& place, std::uint64_t nowMs) override;

  private:
    MenuView Menu() const { return MenuView{view_.screen, view_.overlay, view_.menuCursor}; }
    void OpenOptions();
    bool ShowsHint() const;
    bool ShowsRunLine() const;
    // The edit played has ended in a game over or a clear: the way back leads to the editor.
    bool ShowsWayToEditor() const;
    // A game over, or the clear of a single stage: the player's B tries the stage again.
    bool OffersRetry() const;
    // The viewer of a record has ended: a notice if it failed.
    void CheckViewer();
    // The stage of the day has been made (played, if the player asked for it) or could not be.
    void CheckDailyStage();
    void DropClosedPanels();

    DesktopRun& run_;
    GameView view_;
    Notices notices_;
    std::vector<std::unique_ptr<Panel>> panels_;
    bool quitting_ = false;
    bool closingAll_ = false;
    StageEditing editing_{*this};
    // The presses that try a stage again or leave it for the title, while they last.
    MenuPresses leaving_;
    int stagePlayed_ = 0;               // the stage last started, 0 to 7
    bool endingPlayed_ = false;         // the ending's jingle has been started for the ending on screen
    unsigned int lastReal_ = 0;         // the player's buttons in the last frame
    unsigned int heldSincePresses_ = 0; // buttons held through the presses, kept from the game till let go
    RaceSession race_;
    SurroundView surroundView_;
    SurroundPanel surround_;
};
