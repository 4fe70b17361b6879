// The soak's player: a small random policy per screen, mashing in bursts, all from one seeded generator.
#include "soak/SoakPlayer.h"

#include <cmath>

#include "game/StageTable.h"
#include "platform/Input.h"

namespace {
constexpr unsigned int AllButtons = PadA | PadB | PadUp | PadDown | PadLeft | PadRight | PadL;
} // namespace

std::uint64_t SoakPlayer::Next() {
    // splitmix64: fast, and any seed (even 0) gives a good stream.
    std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SoakPlayer::Below(int bound) {
    return static_cast<int>(Next() % static_cast<std::uint64_t>(bound));
}

bool SoakPlayer::Chance(int perMille) {
    return Below(1000) < perMille;
}

unsigned int SoakPlayer::Hold(unsigned int buttons, int frames) {
    held_ = buttons;
    holdFor_ = frames - 1;
    return buttons;
}

unsigned int SoakPlayer::Press(unsigned int buttons) {
    return Hold(buttons, 1 + Below(3));
}

unsigned int SoakPlayer::Decide(const GameState& state) {
    const bool playing = state.Screen == ScreenPlay;
    if (playing && !playing_) {
        skilled_ = Chance(500);
    }
    playing_ = playing;
    if (holdFor_ > 0) {
        --holdFor_;
        return held_;
    }
    // A button that was down must come up before it can be newly pressed again; while the ball flies,
    // A only speeds the bar and may stay down.
    const bool flying =
        state.Screen == ScreenPlay && state.Overlay == OverlayNone && state.BallMode == BallFlying;
    const unsigned int edgeButtons = PadB | PadUp | PadDown | PadL | (flying ? 0u : PadA);
    if ((held_ & edgeButtons) != 0 && !Chance(150)) {
        return Hold(0, 1 + Below(4));
    }
    if (!skilled_ && Chance(4)) {
        return Hold(static_cast<unsigned int>(Next()) & AllButtons, 1 + Below(30));
    }
    switch (state.Screen) {
    case ScreenTitle:
        return Chance(100) ? Press(PadA) : Hold(0, 1 + Below(8));
    case ScreenStageSelect:
        return Menu(state);
    case ScreenPlay:
        break;
    }
    switch (state.Overlay) {
    case OverlayPause:
        if (Chance(300)) {
            return Press(Chance(500) ? PadUp : PadDown);
        }
        // Mostly back to the game; sometimes back to the title.
        if (state.MenuCursor == 1 && Chance(600)) {
            return Press(PadUp);
        }
        return Press(PadA);
    case OverlayGameOver:
    case OverlayClear:
        return Chance(30) ? Press(PadA) : Hold(0, 1 + Below(10));
    case OverlayNone:
        break;
    }
    return Play(state);
}

unsigned int SoakPlayer::Menu(const GameState& state) {
    if (stageWanted_ < 0) {
        // In turn, then at random: every stage is played early in any run.
        stageWanted_ =
            stagesAsked_ < StageCount ? (firstStage_ + stagesAsked_) % StageCount : Below(StageCount);
        ++stagesAsked_;
    }
    if (state.MenuCursor == stageWanted_) {
        stageWanted_ = -1;
        return Press(PadA);
    }
    const int down = (stageWanted_ - state.MenuCursor + StageCount) % StageCount;
    return Press(down <= StageCount / 2 ? PadDown : PadUp);
}

unsigned int SoakPlayer::Play(const GameState& state) {
    // The autoplayer decides every frame, the random player every few: pauses and drops come about as
    // often in frames either way, and seldom enough that a skilled stage can be cleared.
    if (Below(skilled_ ? 20000 : 1000) < 2) {
        return Press(PadB); // pause
    }
    if (state.BallMode == BallFlying && Below(skilled_ ? 20000 : 1000) < 1) {
        return Press(PadL); // drop the ball on purpose
    }
    if (skilled_) {
        return Hold(autoPlayer_.Decide(state), 1);
    }
    if (state.BallMode == BallHeld) {
        if (Chance(40)) {
            return Press(PadA);
        }
        return Hold(Chance(500) ? PadLeft : PadRight, 1 + Below(12));
    }
    // Follow the ball with an aim that changes now and then; A doubles the bar's step.
    if (Chance(20)) {
        aim_ = Below(49) - 24;
    }
    const double gap = state.Ball.x + aim_ - state.PaddleX;
    unsigned int buttons = 0;
    if (std::abs(gap) > 4) {
        buttons = gap < 0 ? PadLeft : PadRight;
        if (std::abs(gap) > 48) {
            buttons |= PadA;
        }
    }
    if (Chance(50)) {
        buttons ^= PadLeft | PadRight; // a wrong turn
    }
    return Hold(buttons, 1 + Below(3));
}
