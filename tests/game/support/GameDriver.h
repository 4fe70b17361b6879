// Drives the whole game one frame at a time on the headless backend, for scenario tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/Frame.h"
#include "game/GameState.h"
#include "platform/Input.h"
#include "platform/audio/CallLog.h"
#include "platform/headless/Headless.h"

// Pad bits for the buttons a scenario holds, e.g. PadA | PadLeft.
constexpr unsigned int NoButtons = 0;

// Runs in `root` (its ./data) for its lifetime: start-up, then each Step is one pass of the frame loop
// with the given buttons held. The state may be changed between steps to set a scene up.
class GameDriver {
  public:
    explicit GameDriver(const std::string& root, std::uint32_t seed = 1);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Start-up, as RunGame does it. 0, or -1 when the platform cannot start.
    int Start();
    // One frame with `padBits` held (and Escape when asked). What it drew, played and changed is
    // available until the next step.
    FrameResult Step(unsigned int padBits = NoButtons, bool escape = false);
    // Steps with `padBits` held until `done` holds after a frame; false when `limit` frames pass first.
    bool StepUntil(const std::function<bool(const GameState&)>& done, unsigned int padBits = NoButtons,
                   int limit = 3000);
    // From the title: to the stage select, the cursor down to stage `number`, and the stage started.
    // The last step taken is the frame the stage started in; every button is released afterwards.
    void EnterStage(int number);

    GameState& State() { return state_; }
    // The cues of the last frame by GameState field name ("SndHit"), in order.
    std::vector<std::string> Sounds() const;
    // The music calls of the last frame as "start <path> <type>" or "halt".
    std::vector<std::string> Music() const;
    // The last presented frame, 640 x 480, 0x00RRGGBB; empty when no frame has been presented.
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    std::uint32_t PixelAt(int x, int y) const { return pixels_.at(static_cast<std::size_t>(y) * 640 + x); }
    int FramesPresented() const { return presented_; }

  private:
    static HeadlessInput InputFor(int frame, void* user);
    static void Presented(int frame, const std::uint32_t* pixels, void* user);

    std::string home_;
    std::uint32_t seed_;
    bool started_ = false;
    bool ended_ = false;
    unsigned int padBits_ = 0;
    bool escape_ = false;
    int presented_ = 0;
    GameState state_;
    SoundCallLog calls_;
    std::vector<std::uint32_t> pixels_;
};

// Packs a colour as the frame pictures hold it.
constexpr std::uint32_t Rgb(int r, int g, int b) {
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
           static_cast<std::uint32_t>(b);
}
