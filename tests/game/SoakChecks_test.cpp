// The soak's invariants: a state on their edges keeps them all, and each, broken on its own, is named.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "soak/SoakChecks.h"

namespace {

// A stage being played, every checked value on the edge of what is allowed.
GameState EdgeState() {
    GameState state;
    state.Screen = ScreenPlay;
    // The blocks sit in the first cell and in the far corner, column 25 of row 14, so a recount
    // that missed an outer column or row would no longer agree with BlocksLeft.
    state.BlockGrid[0][0] = 1;
    state.BlockGrid[25][14] = 9;
    state.BlockGrid[3][4] = 6; // unbreakable: not counted
    // Kinds 1 and 9 count and kind 6 does not, which gives 2 from three blocks.
    state.BlocksLeft = 2;
    // The highest cursor accepted here. Under the pause overlay the limit drops to 1, so a case
    // that opens the pause must set the cursor as well.
    state.MenuCursor = 7;
    // The lowest value allowed, which a lost last ball leaves behind; -2 is the first one refused.
    state.Lives = -1;
    state.FrameCount = 999;
    state.PaddleX = 608;
    // The busy effects take the first and last slots of the pool and the two ends of the age
    // range, 6 and 1, so a check that stops a slot short or is off by one in age shows up.
    state.Effects[0] = {10, 20, EffectRing, 6};
    state.Effects[119] = {10, 20, EffectFlash, 1};
    state.Shots[119] = {320, 200, 1.5, 4, 1};
    return state;
}

// Each case changes a fresh edge state just enough to break one rule, or none. The title cases
// show which rules depend on the screen: a BlocksLeft that disagrees with the grid is accepted
// there, while the bar's limits still apply.
TEST(SoakChecks, EachBrokenInvariantIsNamed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        std::function<void(GameState&)> change;
        const char* named; // nullptr: still holds
    } cases[] = {
        {"nothing", [](GameState&) {}, nullptr},
        {"bar at the left limit", [](GameState& s) { s.PaddleX = 32; }, nullptr},
        {"FrameCount 0", [](GameState& s) { s.FrameCount = 0; }, nullptr},
        {"pause cursor on its second line", [](GameState& s) { s.Overlay = OverlayPause, s.MenuCursor = 1; },
         nullptr},
        {"stale blocks on the title", [](GameState& s) { s.Screen = ScreenTitle, s.BlocksLeft = 0; },
         nullptr},
        {"another unbreakable block", [](GameState& s) { s.BlockGrid[5][5] = 6; }, nullptr},
        {"a block not counted", [](GameState& s) { s.BlockGrid[5][5] = 3; }, "BlocksLeft"},
        {"one block too many counted", [](GameState& s) { s.BlocksLeft = 3; }, "BlocksLeft"},
        {"stage cursor past the last stage", [](GameState& s) { s.MenuCursor = 8; }, "MenuCursor"},
        {"stage cursor below 0", [](GameState& s) { s.Screen = ScreenStageSelect, s.MenuCursor = -1; },
         "MenuCursor"},
        {"pause cursor past its two lines", [](GameState& s) { s.Overlay = OverlayPause, s.MenuCursor = 2; },
         "MenuCursor"},
        {"Lives -2", [](GameState& s) { s.Lives = -2; }, "Lives"},
        {"ball x NaN", [nan](GameState& s) { s.Ball.x = nan; }, "NaN"},
        {"ball angle infinite", [inf](GameState& s) { s.Ball.angle = -inf; }, "NaN"},
        {"free effect with a NaN place", [nan](GameState& s) { s.Effects[50].y = nan; }, "NaN"},
        {"last shot infinitely fast", [inf](GameState& s) { s.Shots[119].speed = inf; }, "NaN"},
        {"effect of an unknown style", [](GameState& s) { s.Effects[7].style = 3; }, "pool slot"},
        {"busy effect of age 0", [](GameState& s) { s.Effects[0].age = 0; }, "pool slot"},
        {"busy effect past age 6", [](GameState& s) { s.Effects[119].age = 7; }, "pool slot"},
        {"shot neither active nor free", [](GameState& s) { s.Shots[3].active = 2; }, "pool slot"},
        {"FrameCount 1000", [](GameState& s) { s.FrameCount = 1000; }, "FrameCount"},
        {"FrameCount -1", [](GameState& s) { s.FrameCount = -1; }, "FrameCount"},
        {"bar past the right limit", [](GameState& s) { s.PaddleX = 609; }, "bar"},
        {"bar past the left limit", [](GameState& s) { s.Screen = ScreenTitle, s.PaddleX = 31; }, "bar"},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so no change carries over into the next.
        GameState state = EdgeState();
        c.change(state);
        const char* broken = BrokenInvariant(state);
        if (c.named == nullptr) {
            // The message is streamed only when the expectation fails, and then broken is not
            // null.
            EXPECT_EQ(broken, nullptr) << c.what << ": " << broken;
        } else if (broken == nullptr) {
            // Handled apart because the search below builds a std::string, which must not be given
            // a null pointer.
            ADD_FAILURE() << c.what << ": not noticed";
        } else {
            // A substring is enough, so the full wording may change as long as the key word stays;
            // infinite values are expected under "NaN" too.
            EXPECT_NE(std::string(broken).find(c.named), std::string::npos) << c.what << ": " << broken;
        }
    }
}

} // namespace
