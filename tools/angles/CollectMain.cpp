// zembrak-soak-angles: plays the soak's seeded sessions headless and writes every angle the ball and the
// shots held, with this machine's sine and cosine of each, for another C library to be checked against.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "angles/AngleTable.h"
#include "game/GameState.h"
#include "game/RunGame.h"
#include "platform/headless/Headless.h"
#include "soak/SoakPlayer.h"

namespace {

// Plays one seeded game after another, handing each its Session through the `user` pointer of both
// callbacks. AfterFrame gathers the angles and has the player choose the buttons, which NextInput
// passes on when input is next asked for. The sessions share one set owned by main, so an angle
// met repeatedly is written once, in ascending order, after the last game.
struct Session {
    SoakPlayer player{0};
    unsigned int nextPad = 0;
    int frames = 0;
    std::set<double>* angles = nullptr;
};

HeadlessInput NextInput(int frame, void* user) {
    const Session& s = *static_cast<Session*>(user);
    HeadlessInput input;
    input.padBits = s.nextPad;
    // With `frames` at 600, frame number 600 is the first to ask the game to close.
    input.close = frame >= s.frames;
    return input;
}

void AfterFrame(const GameState& state, int, void* user) {
    Session& s = *static_cast<Session*>(user);
    s.angles->insert(state.Ball.angle);
    for (const Shot& shot : state.Shots) {
        s.angles->insert(shot.angle);
    }
    s.nextPad = s.player.Decide(state);
}

int Usage() {
    std::fputs(
        "usage: zembrak-soak-angles ROOT SESSIONS FRAMES OUT\n"
        "  Plays SESSIONS runs of FRAMES frames (seeds 1, 2, ...) with the soak's buttons in ROOT, which\n"
        "  holds data/, and writes each angle seen, with its sine and cosine, to OUT.\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        return Usage();
    }
    const int sessions = std::atoi(argv[2]);
    const int frames = std::atoi(argv[3]);
    // atoi turns text without a number into 0, which is refused here. A relative OUT is later
    // opened inside ROOT, because the directory has already changed.
    if (sessions < 1 || frames < 1 || chdir(argv[1]) != 0) {
        return Usage();
    }
    std::set<double> angles;
    for (int i = 0; i < sessions; ++i) {
        Session s;
        // One number seeds both the player and the game, so a session can be repeated from its
        // seed.
        s.player = SoakPlayer(static_cast<std::uint64_t>(i + 1));
        s.frames = frames;
        s.angles = &angles;
        SetHeadlessInputSource(NextInput, &s);
        GameRunOptions game;
        game.overrideSeed = true;
        game.seed = static_cast<std::uint32_t>(i + 1);
        game.afterFrame = AfterFrame;
        game.user = &s;
        if (RunGame(game) != 0) {
            std::fprintf(stderr, "zembrak-soak-angles: the game seeded %d did not run\n", i + 1);
            return 1;
        }
    }
    // The source still points at the last Session, which ended with its loop pass.
    SetHeadlessInputSource(nullptr, nullptr);
    std::FILE* out = std::fopen(argv[4], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "zembrak-soak-angles: cannot create %s\n", argv[4]);
        return 2;
    }
    for (double angle : angles) {
        std::fputs(FormatAngleRow(RowOf(angle)).c_str(), out);
    }
    // Buffered rows may reach the disk only on closing, so a failed write can first show here.
    const bool written = std::fclose(out) == 0;
    std::printf("%zu angles\n", angles.size());
    return written ? 0 : 2;
}
