// Runs the soak's sessions through RunGame, checks each frame, replays, samples the memory and reports.
#include "soak/SoakRun.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "game/GameState.h"
#include "game/RunGame.h"
#include "platform/audio/CallLog.h"
#include "platform/headless/Headless.h"
#include "recording/InputScript.h"
#include "recording/StateDump.h"
#include "soak/SoakChecks.h"
#include "soak/SoakPlayer.h"

namespace fs = std::filesystem;

namespace {

// Frames count from 0, so samples fall after frames 9999, 19999 and so on; a session shorter than
// this takes none.
constexpr int RssSampleFrames = 10000;

struct Counts {
    long long stagesStarted[8] = {};
    long long pauses = 0;
    long long drops = 0; // the ball dropped on purpose with L
    long long titles = 0;
    long long clears = 0;
    long long gameOvers = 0;
};

// Both callbacks reach this through their user pointer. One Session serves the first run, which
// fills pads, and then the replay, which reads them back.
struct Session {
    std::uint32_t seed = 0;
    int frames = 0;    // asked for
    int framesRun = 0; // run so far
    SoakPlayer player{0};
    bool replaying = false;
    std::vector<unsigned short> pads; // the buttons of every frame, as played
    // AfterFrame decides it at the end of one frame and NextInput hands it out for the next, so
    // frame 0 is played with no buttons.
    unsigned int nextPad = 0;
    const char* broken = nullptr;
    int brokenFrame = -1;
    std::string finalState;
    GameState last; // the state the frame before left, for counting what happened
    Counts counts;
    // Belongs to RunSoak and is shared by all sessions, so the samples form one series.
    std::vector<long long>* rss = nullptr;
};

// The first two numbers in statm are the total and the resident size in pages. With 4096-byte
// pages, 2560 resident pages give 2560 * 4 = 10240 KB. A failed read gives 0.
long long ResidentKb() {
    long long pages = 0;
    long long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

HeadlessInput NextInput(int frame, void* user) {
    Session& s = *static_cast<Session*>(user);
    HeadlessInput input;
    // This is how a run ends: with frames at 3, frames 0, 1 and 2 are played and the request for
    // frame 3 closes the window. A broken invariant closes it at the next request.
    if (frame >= s.frames || s.broken != nullptr) {
        input.close = true;
    } else if (s.replaying) {
        input.padBits = s.pads[static_cast<std::size_t>(frame)];
    } else {
        input.padBits = s.nextPad;
        // Recorded as it is handed out, so that pads[f] is what frame f received; the replay and
        // SaveScript both rely on that index.
        s.pads.push_back(static_cast<unsigned short>(s.nextPad));
    }
    return input;
}

// Counts changes between two successive frames, not states, so a pause that lasts 100 frames adds
// one.
void Count(Counts& counts, const GameState& before, const GameState& now) {
    if (before.Screen == ScreenStageSelect && now.Screen == ScreenPlay) {
        ++counts.stagesStarted[now.MenuCursor % 8];
    }
    if (now.Screen == ScreenTitle && before.Screen == ScreenPlay) {
        ++counts.titles;
    }
    // The clear rule also raises its overlay on the title after a return from the pause menu: not a clear.
    if (now.Overlay != before.Overlay && now.Screen == ScreenPlay) {
        counts.pauses += now.Overlay == OverlayPause;
        counts.clears += now.Overlay == OverlayClear;
        counts.gameOvers += now.Overlay == OverlayGameOver;
    }
    // Only a new press counts: L held for three frames adds one, on the first of them.
    counts.drops +=
        now.Screen == ScreenPlay && now.Overlay == OverlayNone && now.ButtonsDown.L && !before.ButtonsDown.L;
}

void AfterFrame(const GameState& state, int frame, void* user) {
    Session& s = *static_cast<Session*>(user);
    s.framesRun = frame + 1;
    // Keeps the first failure only, so that the message and brokenFrame belong together.
    if (s.broken == nullptr) {
        s.broken = BrokenInvariant(state);
        if (s.broken != nullptr) {
            s.brokenFrame = frame;
        }
    }
    // A replay takes its buttons from pads, so the player is not asked, and its events and memory
    // are not counted a second time.
    if (!s.replaying) {
        Count(s.counts, s.last, state);
        // Has to follow Count: copied earlier, both states would be equal and no change would ever
        // be seen.
        s.last = state;
        s.nextPad = s.player.Decide(state);
        if (s.rss != nullptr && frame % RssSampleFrames == RssSampleFrames - 1) {
            s.rss->push_back(ResidentKb());
        }
    }
    // The dump is taken on the last frame, or on the one that broke. It is given an empty sound
    // log, so the comparison of run and replay rests on the game's state.
    if (frame == s.frames - 1 || s.broken != nullptr) {
        s.finalState.clear();
        AppendStateDump(s.finalState, state, frame, SoundCallLog{});
    }
}

// The game runs in a folder of its own with a copy of the data. No sound sink is set, so the headless
// backend reads the tunes but never synthesizes them: that would cost four times the rules and cannot
// change the state.
bool MakeRoot(const std::string& dataFolder, fs::path& root) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zembrak-soak-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::fprintf(stderr, "zembrak-soak: cannot make a temporary folder\n");
        return false;
    }
    root = pattern;
    std::error_code ec;
    fs::create_directories(root / "data", ec);
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder, ec)) {
        const fs::path name = entry.path().filename();
        if (entry.is_regular_file()) {
            fs::copy_file(entry.path(), root / "data" / name, ec);
        }
        // Leave at once: the next successful copy would clear ec and hide this failure.
        if (ec) {
            break;
        }
    }
    // Checks that all eight stage files arrived, so that an incomplete folder is refused before
    // any game starts. An earlier error skips the loop and is the one reported.
    for (int stage = 1; stage <= 8 && !ec; ++stage) {
        if (!fs::is_regular_file(root / "data" / ("stage" + std::to_string(stage) + ".txt"))) {
            ec = std::make_error_code(std::errc::no_such_file_or_directory);
        }
    }
    if (ec) {
        std::fprintf(stderr, "zembrak-soak: cannot take the game's data from %s: %s\n", dataFolder.c_str(),
                     ec.message().c_str());
        // Reuses ec, so it has to come after the message that prints it.
        fs::remove_all(root, ec);
        return false;
    }
    return true;
}

// One run of the game from its start, inside `root`; false when it could not run to its end.
bool Play(Session& s, const fs::path& root) {
    std::error_code ec;
    // Remembered because the data folder and the saved script may be relative paths, which RunSoak
    // uses again after this returns.
    const fs::path home = fs::current_path(ec);
    fs::current_path(root, ec);
    if (ec) {
        std::fprintf(stderr, "zembrak-soak: cannot enter %s: %s\n", root.c_str(), ec.message().c_str());
        return false;
    }
    SetHeadlessInputSource(NextInput, &s);
    GameRunOptions game;
    // The run and its replay must draw the same random numbers, or equal buttons would not lead to
    // equal states.
    game.overrideSeed = true;
    game.seed = s.seed;
    game.afterFrame = AfterFrame;
    game.user = &s;
    const int status = RunGame(game);
    // The source holds a pointer to s, which lives only for one turn of RunSoak's loop.
    SetHeadlessInputSource(nullptr, nullptr);
    fs::current_path(home, ec);
    if (status != 0) {
        std::fprintf(stderr, "zembrak-soak: the game seeded %u ended with status %d\n", s.seed, status);
    }
    return status == 0;
}

// The buttons as an input script, so that zembrak-replay can play the failing run again.
std::string SaveScript(const Session& s) {
    // Written to the caller's current directory, which Play has restored, and not to the temporary
    // root, which is deleted at the end.
    const std::string path = "zembrak-soak-" + std::to_string(s.seed) + ".txt";
    if (std::FILE* out = std::fopen(path.c_str(), "w")) {
        // No 16-bit button set equals this value, so frame 0 always gets a step.
        unsigned int held = ~0u;
        for (std::size_t frame = 0; frame < s.pads.size(); ++frame) {
            // Only changes are written: the buttons 0, 0, 1, 1, 0 give steps at frames 0, 2 and 4.
            if (s.pads[frame] != held) {
                held = s.pads[frame];
                HeadlessInput input;
                input.padBits = held;
                std::fputs(FormatInputStep(static_cast<int>(frame), input).c_str(), out);
            }
        }
        std::fclose(out);
    }
    return path;
}

// `frames` includes the replays and `played` does not. The speeds use `frames`, since the measured
// time covers both.
void Report(const Counts& c, long long played, long long frames, double seconds, double cpuSeconds,
            const std::vector<long long>& rss) {
    std::printf("zembrak-soak: %lld frames played, %lld replayed\n", played, frames - played);
    std::printf("  %lld frames run in %.1f s (%.1f s of processor time): %.0f frames a second, %.0f a "
                "processor second\n",
                frames, seconds, cpuSeconds, seconds > 0 ? frames / seconds : 0.0,
                cpuSeconds > 0 ? frames / cpuSeconds : 0.0);
    std::printf("  stages started:");
    for (long long n : c.stagesStarted) {
        std::printf(" %lld", n);
    }
    std::printf(
        "\n  pauses %lld, balls dropped %lld, returns to the title %lld, clears %lld, game overs %lld\n",
        c.pauses, c.drops, c.titles, c.clears, c.gameOvers);
    if (!rss.empty()) {
        std::printf("  resident set: %lld KB first, %lld KB last\n", rss.front(), rss.back());
    }
}

// A counter added to Counts must be added here as well, or the sessions' values never reach the
// report.
void Add(Counts& total, const Counts& c) {
    for (int k = 0; k < 8; ++k) {
        total.stagesStarted[k] += c.stagesStarted[k];
    }
    total.pauses += c.pauses;
    total.drops += c.drops;
    total.titles += c.titles;
    total.clears += c.clears;
    total.gameOvers += c.gameOvers;
}

} // namespace

int RunSoak(const SoakOptions& options) {
    fs::path root;
    if (!MakeRoot(options.dataFolder, root)) {
        return SoakToolError;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    Counts total;
    std::vector<long long> rss;
    long long baselineKb = -1;
    long long played = 0; // the soak's frames
    long long run = 0;    // the game's, replays included
    int result = 0;
    std::string failure;
    // Rounded up, so a remainder gets a shorter session: 250000 frames in sessions of 100000 make
    // 3, the last of 50000. sessionFrames must be above 0.
    const long long sessions = (options.frames + options.sessionFrames - 1) / options.sessionFrames;
    for (long long i = 0; i < sessions && result == 0; ++i) {
        Session s;
        s.seed = options.seed + static_cast<std::uint32_t>(i);
        s.frames = static_cast<int>(std::min<long long>(options.sessionFrames, options.frames - played));
        s.player = SoakPlayer(s.seed);
        s.pads.reserve(static_cast<std::size_t>(s.frames));
        s.rss = &rss;
        // Marks where this session's samples begin in the shared series, so that the check below
        // looks at those alone.
        const std::size_t samplesBefore = rss.size();
        if (!Play(s, root)) {
            // Play has already printed the reason. Leaving the loop, not the function, still gives
            // the report and removes the temporary folder.
            result = SoakToolError;
            break;
        }
        played += s.framesRun;
        run += s.framesRun;
        Add(total, s.counts);
        if (s.broken != nullptr) {
            const std::string script = SaveScript(s);
            // The folder above the data, for the command in the message; it hides the outer root,
            // the temporary copy that will be gone when the command is used.
            const std::string root = (fs::absolute(options.dataFolder) / "..").lexically_normal().string();
            // --frames is a count and brokenFrame an index: a break at frame 41 asks for 42
            // frames, which makes 41 the last one played.
            failure = "frame " + std::to_string(s.brokenFrame) + " of the run seeded " +
                      std::to_string(s.seed) + ": " + s.broken + "; to see it again: zembrak-replay --root " +
                      root + " --seed " + std::to_string(s.seed) + " --input " + script + " --frames " +
                      std::to_string(s.brokenFrame + 1) + " --dump -";
            result = SoakBroken;
            break;
        }
        // Testing for a positive value first also keeps the remainder from dividing by zero.
        if (options.replayEvery > 0 && (i % options.replayEvery == 0 || i == sessions - 1)) {
            // A copy, because the replay writes its own dump into finalState.
            const std::string first = s.finalState;
            s.replaying = true;
            if (!Play(s, root)) {
                result = SoakToolError;
                break;
            }
            run += s.framesRun;
            if (s.finalState != first) {
                failure = "the run seeded " + std::to_string(s.seed) +
                          " ended in another state when replayed from its buttons, which are in " +
                          SaveScript(s);
                result = SoakBroken;
                break;
            }
        }
        // The first session warms every cache and pool up; from then on the resident set stays level.
        for (std::size_t k = samplesBefore; k < rss.size() && baselineKb >= 0; ++k) {
            // With a baseline of 50000 KB and 16384 allowed, 66384 passes and 66385 fails. This
            // break leaves only the inner loop; the changed result ends the outer one.
            if (rss[k] - baselineKb > options.rssGrowthKb) {
                failure = "the resident set grew from " + std::to_string(baselineKb) +
                          " KB after the first session to " + std::to_string(rss[k]) +
                          " KB within the run seeded " + std::to_string(s.seed);
                result = SoakBroken;
                break;
            }
        }
        // Set after the check, from the last sample of the first session that has any, and then
        // kept, so that slow growth adds up against one fixed value.
        if (baselineKb < 0 && !rss.empty()) {
            baselineKb = rss.back();
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    Report(total, played, run, seconds, cpuSeconds, rss);
    // Coverage matters only when nothing else failed. The first missing stage sets result, which
    // ends the loop, so the lowest number is named.
    for (int k = 0; k < 8 && result == 0 && options.requireEveryStage; ++k) {
        if (total.stagesStarted[k] == 0) {
            failure = "stage " + std::to_string(k + 1) + " was never started";
            result = SoakBroken;
        }
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "zembrak-soak: %s\n", failure.c_str());
    }
    std::error_code ec;
    // With ec passed, a folder that cannot be deleted neither throws nor changes the soak's
    // result.
    fs::remove_all(root, ec);
    return result;
}
