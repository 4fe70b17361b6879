// The autoplayer's choices: launch when no shot is near, meet the ball where it will come down, pick
// the rebound that breaks the most, and never stand the core under a shot.
#include "stagecheck/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/Ball.h"
#include "game/Paddle.h"
#include "platform/Input.h"
#include "stagecheck/Ghost.h"

namespace {

constexpr int LandingHorizon = 600;
constexpr int PlanHorizon = 24; // long enough for the bar to cross the field at 16 a frame
constexpr int Positions = (PaddleMaxX - PaddleMinX) / 8 + 1; // the bar always stands on a multiple of 8
constexpr int ScoringHorizon = 900;

bool ShotOnCore(double x, double y, int paddleX) {
    // The shot's 6 x 6 box against the core from paddleX - 4 to paddleX + 4 and y 456 to 464, strictly.
    return paddleX + 4 > x - 3 && paddleX - 4 < x + 3 && y + 3 > 456 && y - 3 < 464;
}

int Clamp(int x) {
    return std::clamp(x, PaddleMinX, PaddleMaxX);
}

// danger[t][i]: a shot is on the core after t more frames with the bar at position i.
// True when any position is in danger at all.
bool MarkDanger(const GameState& state, int horizon, bool (*danger)[Positions]) {
    bool any = false;
    for (int t = 0; t <= horizon; ++t) {
        std::fill(danger[t], danger[t] + Positions, false);
    }
    for (const Shot& s : state.Shots) {
        if (!s.active) {
            continue;
        }
        const double dx = std::cos(s.angle) * s.speed, dy = std::sin(s.angle) * s.speed;
        for (int t = 1; t <= horizon; ++t) {
            const double x = s.x + dx * t, y = s.y + dy * t;
            if (!(y + 3 > 456 && y - 3 < 464)) {
                continue;
            }
            for (int i = 0; i < Positions; ++i) {
                const int p = PaddleMinX + 8 * i;
                if (ShotOnCore(x, y, p)) {
                    danger[t][i] = true;
                    any = true;
                }
            }
        }
    }
    return any;
}

} // namespace

unsigned int PlanMove(const GameState& state, int target, int catchIn) {
    // Backwards over the frames to come: cost[i] is the least cost of standing at position i at frame t
    // and going on safely to the end of the plan.
    static bool danger[PlanHorizon + 1][Positions];
    const int horizon = catchIn >= 1 ? std::min(catchIn, PlanHorizon) : PlanHorizon;
    const bool canRush = state.BallMode == BallFlying;
    if (!MarkDanger(state, horizon, danger)) {
        // No shot near the bar: straight for the target, by the biggest step that does not overshoot.
        const int gap = target - state.PaddleX;
        const int step = std::abs(gap) >= 16 && canRush ? 16 : std::abs(gap) >= 8 ? 8 : 0;
        return (gap < 0 && step ? PadLeft : gap > 0 && step ? PadRight : 0u) | (step == 16 ? PadA : 0u);
    }
    const int steps[5] = {0, -8, 8, -16, 16};
    double cost[Positions], next[Positions];
    for (int i = 0; i < Positions; ++i) {
        const int distance = std::abs(PaddleMinX + 8 * i - target);
        // At the end of the plan the bar must be within reach of the catch, or as near as it can be.
        cost[i] = (catchIn >= 1 && catchIn <= PlanHorizon && distance > 24 ? 1e5 : 0) + distance;
    }
    // cost[] holds, for frame t, the least cost of going on safely from each position to the plan's end.
    for (int t = horizon; t >= 1; --t) {
        for (int i = 0; i < Positions; ++i) {
            next[i] = danger[t][i] ? 1e9 : cost[i];
        }
        if (t == 1) {
            break;
        }
        for (int i = 0; i < Positions; ++i) {
            double best = 1e12;
            for (int step : steps) {
                if (!canRush && std::abs(step) == 16) {
                    continue;
                }
                const int j = std::clamp(i + step / 8, 0, Positions - 1);
                best = std::min(best, next[j] + std::abs(step) * 0.001);
            }
            cost[i] = best;
        }
    }
    const int here = std::clamp((state.PaddleX - PaddleMinX) / 8, 0, Positions - 1);
    double best = 1e18;
    unsigned int pad = 0;
    for (int step : steps) {
        if (!canRush && std::abs(step) == 16) {
            continue;
        }
        const int j = std::clamp(here + step / 8, 0, Positions - 1);
        const double c = next[j] + std::abs(step) * 0.001;
        if (c < best) {
            best = c;
            pad = (step < 0 ? PadLeft : step > 0 ? PadRight : 0u) | (std::abs(step) == 16 ? PadA : 0u);
        }
    }
    return pad;
}

bool ShotStrikesWithin(const GameState& state, int paddleX, int frames) {
    for (const Shot& s : state.Shots) {
        if (!s.active) {
            continue;
        }
        const double dx = std::cos(s.angle) * s.speed, dy = std::sin(s.angle) * s.speed;
        for (int t = 1; t <= frames; ++t) {
            if (ShotOnCore(s.x + dx * t, s.y + dy * t, paddleX)) {
                return true;
            }
        }
    }
    return false;
}

unsigned int AutoPlayer::Toggle(unsigned int bit) {
    return (last_ & bit) ? 0 : bit;
}

unsigned int AutoPlayer::Decide(const GameState& state) {
    unsigned int pad = 0;
    if (state.Screen != ScreenPlay) {
        pad = Toggle(PadA); // title, then stage select with "Stage1" chosen: A, release, A
    } else if (state.Overlay != OverlayNone) {
        pad = 0;
    } else if (state.BallMode == BallFlying) {
        pad = Fly(state);
    } else if (state.BallMode == BallHeld) {
        pad = Hold(state);
    }
    last_ = pad;
    return pad;
}

unsigned int AutoPlayer::Hold(const GameState& state) {
    // Launch from a place no shot will cross soon; otherwise step aside first.
    if (!ShotStrikesWithin(state, state.PaddleX, 12)) {
        return Toggle(PadA);
    }
    return PlanMove(state, state.PaddleX, -1);
}

unsigned int AutoPlayer::Fly(const GameState& state) {
    static Landing landing; // large; kept between calls to spare the stack
    PredictLanding(state, LandingHorizon, landing);
    const int bar = state.PaddleX;
    const double ballX = landing.lands ? landing.state.Ball.x : state.Ball.x;

    if (landing.lands && landing.frames == 1) {
        // The catch happens in the next frame: choose the rebound by where it sends the ball.
        struct Option {
            int left, right;
            unsigned int pad;
        };
        const Option options[3] = {{0, 0, 0}, {1, 0, PadLeft}, {0, 1, PadRight}};
        double best = -1;
        unsigned int choice = 0;
        bool any = false;
        for (int i = 0; i < 3; ++i) {
            const Option& o = options[(i + turn_) % 3];
            const int moved = Clamp(bar + (o.left ? -8 : 0) + (o.right ? 8 : 0));
            if (std::abs(ballX - moved) > PaddleHalfWidth || ShotStrikesWithin(state, moved, 1)) {
                continue;
            }
            GameState after = landing.state;
            BounceOffBar(after.Ball, moved, o.left, o.right, -1);
            StepRecoveryTimer(after);
            const double score = ScoreFlight(after, ScoringHorizon);
            if (score > best) {
                best = score;
                choice = o.pad;
                any = true;
            }
        }
        if (any) {
            if (best <= 0) {
                ++turn_;
            }
            return choice;
        }
    }

    // Otherwise plan the bar's next moves: reach the landing place in time without the core ever
    // standing under a shot on the way.
    const int target = Clamp(static_cast<int>(ballX));
    return PlanMove(state, target, landing.lands ? landing.frames - 1 : -1);
}
