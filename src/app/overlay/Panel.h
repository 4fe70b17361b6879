// A panel of the executable's layer: while one is open the game stands still under it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/Settings.h"
#include "app/overlay/PanelInput.h"
#include "app/overlay/RaceSession.h"
#include "platform/Overlay.h"

class Panel;

// What a panel may ask of the layer that holds it.
class PanelHost {
  public:
    virtual ~PanelHost() = default;
    // The settings as this run has them, and a change of them: applied at once and saved.
    virtual const Settings& CurrentSettings() const = 0;
    virtual void ChangeSettings(const Settings& settings) = 0;
    // The language the panels speak: "ja" or "en", resolved from the setting.
    virtual const std::string& Language() const = 0;
    // A short notice over the frame for about a second and a half.
    virtual void Notice(const std::string& text) = 0;
    // Opens a panel over this one.
    virtual void Open(std::unique_ptr<Panel> panel) = 0;
    // Closes every panel, this one too, at once (F1 from a panel the options screen opened).
    virtual void CloseAll() = 0;
    // Ends the game as Escape does.
    virtual void QuitGame() = 0;
    // The quit prompt's second Escape on a stage: ends the game, or, while a stage being edited is
    // played, goes back to the editor.
    virtual void QuitStage() { QuitGame(); }
    // The quit prompt's way back to the title from a stage, through the game's own buttons (or, while a
    // stage being edited is played, back to the editor).
    virtual void LeaveStageForTitle() = 0;
    // Opens the stage editor on the stage file at `path` (a new one when there is none).
    virtual void EditStage(const std::string& path) = 0;
    // The run is being recorded or watched: its stages must stay those it started with.
    virtual bool Recording() const = 0;
    // The records, their viewer and the game's mode.
    virtual RaceSession& Race() = 0;
    virtual const RaceSession& Race() const = 0;
    // Ends the game to start it again as a run of stages, or with single stages: a recording holds one
    // mode from its first frame.
    virtual void RestartInARow(bool inARow) = 0;
    // Ends the game to start it again with the stage file at `path` as its first stage, played for real:
    // recorded, with its records and its ghost.
    virtual void PlayStage(const std::string& path) = 0;
    // Ends the game to start it again racing the ghost of the run recorded at `recording`, with the
    // stage file at `stage` as its first stage (empty: the stages as now), as a run of stages or not.
    virtual void RaceRun(const std::string& recording, const std::string& stage, bool inARow) = 0;
};

class Panel {
  public:
    virtual ~Panel() = default;
    // An event while the panel is the top one; true when the panel took it. One it leaves goes on to the
    // platform's own keys (fullscreen, mute, volume), never to the game, which stands still.
    virtual bool TakeEvent(const OverlayEvent& event, PanelHost& host) = 0;
    virtual void Draw(const PanelHost& host) const = 0;
    // True once the panel has closed itself; the layer then drops it.
    virtual bool Closed() const = 0;
    // When the panel's picture next changes by itself (the platform's milliseconds); UINT64_MAX for never.
    virtual std::uint64_t RedrawAt(std::uint64_t) const { return UINT64_MAX; }
    // Where a notice stands over the panel (its top row): over the top edge of the field, clear of the
    // bar and the ball's usual way, unless the panel has a title there.
    virtual int NoticeY() const { return NoticeTop; }
    static constexpr int NoticeTop = 8;
};
