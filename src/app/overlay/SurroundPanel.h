// The surround around the field: a border in the game's look, so the walls show, and the side panel of
// what a player wants at a glance. On a stage: the set and the stage, the clock, the record and the
// ghost's lead or lag, balls lost, the next stage of a run and the keys; on the stage select, the chosen
// stage drawn from its file with its records; on the title, what F1 and F2 do.
#pragma once

#include <string>
#include <vector>

#include "app/Settings.h"
#include "game/GameState.h"
#include "platform/Surround.h"

class RecordKeeper;

// What the panel shows of the game, as the last frame left it.
struct SurroundView {
    int screen = ScreenTitle;
    int overlay = OverlayNone;
    int menuCursor = 0;
    int stagePlayed = 0;
    bool stagesInARow = false;
    int frames = 0; // frames the game has run
};

class SurroundPanel {
  public:
    // Draws what changed since the last call, or everything when `place.fresh`.
    void Draw(const SurroundPlace& place, const SurroundView& view, const Settings& settings,
              const std::string& language, RecordKeeper* keeper);

  private:
    struct Line {
        std::string text;
        unsigned int color = 0;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> LinesFor(const SurroundView& view, const Settings& settings,
                               const std::string& language, RecordKeeper* keeper) const;
    void DrawPreview(const SurroundPlace& place, int stage, int top);

    std::vector<Line> shown_;
    int previewShown_ = -1; // the stage whose preview is drawn, or -1
};
