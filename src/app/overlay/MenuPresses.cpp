// The presses that lead from any screen of the game to its title or to a stage.
#include "app/overlay/MenuPresses.h"

#include "game/GameState.h"
#include "game/StageTable.h"
#include "platform/Input.h"

namespace {

// From the stage select, the shorter way round to the stage, or A on it.
unsigned int TowardsStage(int cursor, int stage) {
    if (cursor == stage)
        return PadA;
    const int down = (stage - cursor + StageCount) % StageCount;
    return down <= StageCount / 2 ? PadDown : PadUp;
}

unsigned int TowardsTitle(const MenuView& view) {
    switch (view.screen) {
    case ScreenStageSelect:
        // The stage select has no way back but a stage: Stage1, then its pause menu.
        return TowardsStage(view.menuCursor, 0);
    case ScreenPlay:
        if (view.overlay == OverlayNone)
            return PadB;
        if (view.overlay == OverlayPause)
            return view.menuCursor == 1 ? PadA : PadDown; // "back to the title" is the second entry
        return PadA;                                      // a game over or a clear: A leaves it
    default:
        return 0;
    }
}

} // namespace

void MenuPresses::Go(MenuGoal goal, int stage) {
    goal_ = goal;
    stage_ = stage >= 0 && stage < StageCount ? stage : 0;
    pressedLast_ = false;
    startedStage_ = false;
}

unsigned int MenuPresses::Next(const MenuView& view) {
    if (goal_ == MenuGoal::None)
        return 0;
    if (pressedLast_) {
        pressedLast_ = false;
        return 0;
    }
    unsigned int press = 0;
    if (goal_ == MenuGoal::Title) {
        if (view.screen == ScreenTitle) {
            goal_ = MenuGoal::None;
            return 0;
        }
        press = TowardsTitle(view);
    } else {
        if (view.screen == ScreenPlay && startedStage_) {
            goal_ = MenuGoal::None;
            return 0;
        }
        if (view.screen == ScreenTitle) {
            press = PadA;
        } else if (view.screen == ScreenStageSelect) {
            press = TowardsStage(view.menuCursor, stage_);
            startedStage_ = press == PadA;
        } else {
            // On some other stage: to the title first, then on from there.
            press = TowardsTitle(view);
        }
    }
    pressedLast_ = press != 0;
    return press;
}
