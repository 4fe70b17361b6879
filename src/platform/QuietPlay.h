// Frames no one is to see or hear: a second game stepped beside the one in the window (the ghost that
// races the player), or frames skipped on the way to a recording's stage. While quiet, every drawing,
// sound and music call does nothing, and random numbers can come from a stream of their own, so the
// game on screen shows, sounds and draws its numbers exactly as it would have without them.
#pragma once

#include <cstdint>

constexpr int RandomStateWords = 624;

// The random generator's whole state: the game's own, or a second game's kept beside it.
struct RandomStream {
    std::uint32_t words[RandomStateWords] = {};
    int next = RandomStateWords + 1; // past the end: not seeded yet
};

// From now on drawing, sounds and music do nothing. With a stream, SeedRandom and RandomUpTo work on
// it instead of the game's own until EndQuiet; without one the game's own goes on.
void BeginQuiet(RandomStream* stream);
void EndQuiet();
bool IsQuiet();
// The stream random numbers come from now: a quiet one's, or nullptr for the game's own.
RandomStream* QuietRandomStream();

// Quiet for its lifetime.
class QuietFrames {
  public:
    explicit QuietFrames(RandomStream* stream) { BeginQuiet(stream); }
    ~QuietFrames() { EndQuiet(); }
    QuietFrames(const QuietFrames&) = delete;
    QuietFrames& operator=(const QuietFrames&) = delete;
};
