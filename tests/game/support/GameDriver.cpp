// The scenario driver: start-up and single frames of the real loop, with input, pictures and cues captured.
#include "game/support/GameDriver.h"

#include <filesystem>
#include <stdexcept>

#include "platform/Window.h"
#include "platform/headless/Headless.h"
#include "recording/StateDump.h"

namespace fs = std::filesystem;

GameDriver::GameDriver(const std::string& root, std::uint32_t seed)
    : home_(fs::current_path().string()), seed_(seed) {
    // The working directory belongs to the whole process, so home_ is read in the initializer
    // list, before this change, for the destructor to return to.
    fs::current_path(root);
    SetHeadlessInputSource(InputFor, this);
    SetHeadlessPresentHook(Presented, this);
    SetSoundCallLog(&calls_);
}

GameDriver::~GameDriver() {
    if (started_) {
        ShutdownPlatform();
    }
    SetSoundCallLog(nullptr);
    SetHeadlessPresentHook(nullptr, nullptr);
    SetHeadlessInputSource(nullptr, nullptr);
    // The error_code overload keeps a failed return to home_ from throwing out of the destructor.
    std::error_code ignored;
    fs::current_path(home_, ignored);
}

int GameDriver::Start() {
    GameRunOptions options;
    options.overrideSeed = true;
    options.seed = seed_;
    const int result = StartGame(state_, options);
    started_ = result == 0;
    return result;
}

FrameResult GameDriver::Step(unsigned int padBits, bool escape) {
    if (!started_ || ended_) {
        throw std::logic_error("the game is not running");
    }
    padBits_ = padBits;
    escape_ = escape;
    // Clearing before the frame leaves Sounds and Music with this frame's calls alone; anything
    // logged during Start is dropped by the first Step.
    calls_.sounds.clear();
    calls_.music.clear();
    const FrameResult result = RunFrame(state_);
    // The frame that ends the game still returns its result; only a further Step throws.
    ended_ = result != FrameGoesOn;
    return result;
}

// The condition is tested after each frame, not on the starting state, so at least one frame runs
// when limit is positive. A game that ends gives false without testing that last frame.
bool GameDriver::StepUntil(const std::function<bool(const GameState&)>& done, unsigned int padBits,
                           int limit) {
    for (int i = 0; i < limit; ++i) {
        if (Step(padBits) != FrameGoesOn) {
            return false;
        }
        if (done(state_)) {
            return true;
        }
    }
    return false;
}

void GameDriver::EnterStage(int number) {
    // An empty frame follows each press, so the next one starts from released buttons. Stage 3
    // takes seven frames: A, none, Down, none, Down, none, A.
    Step(PadA); // title -> stage select
    Step();
    for (int i = 1; i < number; ++i) {
        Step(PadDown);
        Step();
    }
    if (Step(PadA) != FrameGoesOn || state_.Screen != ScreenPlay) {
        throw std::runtime_error("stage " + std::to_string(number) + " did not start");
    }
}

std::vector<std::string> GameDriver::Sounds() const {
    std::vector<std::string> names;
    for (int handle : calls_.sounds) {
        names.push_back(SoundHandleName(state_, handle));
    }
    return names;
}

std::vector<std::string> GameDriver::Music() const {
    std::vector<std::string> calls;
    for (const MusicCall& call : calls_.music) {
        calls.push_back(call.start ? "start " + call.path + " " + std::to_string(call.playType) : "halt");
    }
    return calls;
}

HeadlessInput GameDriver::InputFor(int, void* user) {
    const GameDriver& d = *static_cast<const GameDriver*>(user);
    HeadlessInput input;
    input.padBits = d.padBits_;
    input.escape = d.escape_;
    return input;
}

void GameDriver::Presented(int, const std::uint32_t* pixels, void* user) {
    GameDriver& d = *static_cast<GameDriver*>(user);
    // Copied so the picture outlives the callback, row by row: pixel (290, 447) is at 447 * 640 +
    // 290 = 286370.
    d.pixels_.assign(pixels, pixels + 640 * 480);
    ++d.presented_;
}
