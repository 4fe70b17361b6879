// Tunes rendered offline through the mixer: once and loop, halting, replacing, and refusing broken files.
#include "audio/AudioTestSupport.h"

#include "platform/DataFiles.h"
#include "platform/Sound.h"
#include "platform/audio/AudioCore.h"
#include "platform/audio/Music.h"
#include "platform/audio/TunePlayer.h"
#include "platform/audio/TuneSynthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <tuple>
#include <utility>

namespace {

constexpr int FramesPerSecond = MixRate;
// At the synthesizer's gain of 0.5: a sounding note is far above Loud, and what a released note leaves
// after its fade is under Quiet (-72 dBFS).
constexpr double Loud = 0.01;
constexpr double Quiet = 2.5e-4;

int Frames(double seconds) {
    return static_cast<int>(seconds * FramesPerSecond);
}

double WindowRms(const std::vector<float>& out, double from, double to) {
    return Rms(out, Frames(from), Frames(to) - Frames(from));
}

// The first frame at or after `from` whose left sample reaches a clearly audible level.
int FirstLoudFrame(const std::vector<float>& out, int from) {
    for (int frame = from; frame < static_cast<int>(out.size() / MixChannels); ++frame) {
        if (std::fabs(out[frame * MixChannels]) > Loud) {
            return frame;
        }
    }
    return static_cast<int>(out.size() / MixChannels);
}

// The tunes written here pick instruments the game's own cut of the soundfont leaves out, so they play on
// the whole General MIDI set, wherever the tests run from (a data folder in the working directory would
// otherwise hand the synthesizer the cut).
class MusicPlayback : public testing::Test {
  protected:
    void SetUp() override {
        RedirectDataFile("./data/tunes.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2");
        StopAudioCore();
        StartAudioCore(SoundfontLoading::BeforeReturn);
    }
    void TearDown() override {
        StopAudioCore();
        RedirectDataFile("./data/tunes.sf2", "");
    }
};

TEST_F(MusicPlayback, OnceFallsSilentAfterItsEndWhileLoopStartsAgain) {
    const std::string tune = WriteTempFile("short.mid", ShortTune());
    for (const int type : {PlayOnce, PlayLoop}) {
        SCOPED_TRACE(type);
        ASSERT_EQ(StartMusic(tune.c_str(), type), 0);
        // The note sounds from 0 to 0.2 s and the tune ends at 0.5 s; rendered in 1/60 s blocks as headless
        // does.
        const auto out = Mix(Frames(1.3), 800);
        EXPECT_GT(WindowRms(out, 0.05, 0.15), Loud);
        if (type == PlayLoop) {
            // Without a gap: the note strikes again within 5 ms of the end, as it did at the very start.
            EXPECT_LT(FirstLoudFrame(out, Frames(0.5)), Frames(0.5) + Frames(0.005));
            EXPECT_LT(FirstLoudFrame(out, Frames(1.0)), Frames(1.0) + Frames(0.005));
            EXPECT_GT(WindowRms(out, 0.55, 0.65), Loud);
            EXPECT_GT(WindowRms(out, 1.05, 1.15), Loud);
        } else {
            EXPECT_LT(WindowRms(out, 0.55, 1.3), Quiet);
        }
    }
}

TEST_F(MusicPlayback, HaltLeavesTheNextBlockSilent) {
    const std::string tune = WriteTempFile("short.mid", ShortTune());
    ASSERT_EQ(StartMusic(tune.c_str(), PlayLoop), 0);
    ASSERT_GT(Rms(Mix(Frames(0.1)), 2400, 2400), Loud);
    EXPECT_EQ(HaltMusic(), 0);
    EXPECT_EQ(Rms(Mix(256), 0, 256), 0.0);
    EXPECT_EQ(HaltMusic(), 0); // nothing held
}

TEST_F(MusicPlayback, ReplacingATuneLeavesNothingOfTheOld) {
    const std::string first = WriteTempFile("first.mid", ShortTune());
    const std::string late = WriteTempFile("late.mid", ShortTune(480)); // its note starts at 0.5 s
    ASSERT_EQ(StartMusic(first.c_str(), PlayLoop), 0);
    // Five headless frames of 800 leave the synthesizer holding part of a rendered block of the old tune.
    ASSERT_GT(Rms(Mix(4000, 800), 2400, 1600), Loud);
    ASSERT_EQ(StartMusic(late.c_str(), PlayLoop), 0);
    const auto out = Mix(Frames(0.7), 800);
    // The reverb keeps a whisper below -80 dB; the old note itself is cut at once.
    EXPECT_LT(WindowRms(out, 0.0, 0.45), Quiet);
    EXPECT_GT(WindowRms(out, 0.55, 0.65), Loud);
}

TEST_F(MusicPlayback, BrokenTunesAreRefusedAndLeaveSilence) {
    const Bytes good = ShortTune();
    const auto withTrack = [](std::initializer_list<unsigned char> message) {
        Bytes events;
        MidiEvent(events, 0, {0x90, 60, 100});
        MidiEvent(events, 10, message);
        MidiEvent(events, 10, {0xFF, 0x2F, 0x00});
        return MidiFile(0, 480, {MidiTrack(events)});
    };
    struct Case {
        const char* name;
        std::function<Bytes()> make;
    };
    const Case cases[] = {
        {"empty", [] { return Bytes{}; }},
        {"garbage", [] { return Bytes(500, 0xA7); }},
        {"header only", [&] { return Bytes(good.begin(), good.begin() + 14); }},
        {"header length 4",
         [&] {
             Bytes b = good;
             b[7] = 4;
             return b;
         }},
        {"header length past the end",
         [&] {
             Bytes b = good;
             b[6] = 0x7F;
             return b;
         }},
        {"format 3",
         [&] {
             Bytes b = good;
             b[9] = 3;
             return b;
         }},
        {"no tracks declared",
         [&] {
             Bytes b = good;
             b[11] = 0;
             return b;
         }},
        {"two tracks declared, one present",
         [&] {
             Bytes b = good;
             b[11] = 2;
             return b;
         }},
        {"zero ticks per quarter",
         [&] {
             Bytes b = good;
             b[12] = 0, b[13] = 0;
             return b;
         }},
        {"SMPTE at 27 frames",
         [&] {
             Bytes b = good;
             b[12] = static_cast<unsigned char>(-27), b[13] = 40;
             return b;
         }},
        {"track longer than the file",
         [&] {
             Bytes b = good;
             b[18] = 0x10;
             return b;
         }},
        {"truncated track", [&] { return Bytes(good.begin(), good.end() - 3); }},
        {"corrupt chunk name",
         [&] {
             Bytes b = good;
             b[14] = 0xC3;
             return b;
         }},
        {"data byte without status",
         [] {
             return MidiFile(0, 480, {MidiTrack({0x00, 0x3C, 0x40})});
         }},
        {"system message",
         [&] {
             return withTrack({0xF2, 0x00, 0x00});
         }},
        {"tempo of two bytes",
         [&] {
             return withTrack({0xFF, 0x51, 0x02, 0x07, 0xA1});
         }},
        {"end of track with data",
         [&] {
             return withTrack({0xFF, 0x2F, 0x01, 0x00});
         }},
        {"five-byte delta time",
         [] {
             return MidiFile(0, 480, {MidiTrack({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 0x3C, 0x40})});
         }},
        {"note missing its velocity",
         [&] {
             return MidiFile(0, 480, {MidiTrack({0x00, 0x90, 0x3C})});
         }},
    };
    const std::string keep = WriteTempFile("good.mid", good);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.make();
        ASSERT_EQ(StartMusic(keep.c_str(), PlayLoop), 0);
        ASSERT_GT(Rms(Mix(Frames(0.1)), 2400, 2400), Loud);
        EXPECT_EQ(StartMusic(WriteTempFile("broken.mid", bytes).c_str(), PlayLoop), -1);
        // The tune held before is gone too, and rendering goes on at once.
        EXPECT_EQ(Rms(Mix(Frames(0.2), 800), 0, Frames(0.2)), 0.0);
    }
    EXPECT_EQ(StartMusic((testing::TempDir() + "no_such_tune.mid").c_str(), PlayLoop), -1);
    EXPECT_EQ(StartMusic(nullptr, PlayLoop), -1);
    EXPECT_EQ(StartMusic(keep.c_str(), 2), -1);
    EXPECT_EQ(Rms(Mix(Frames(0.2), 800), 0, Frames(0.2)), 0.0);
}

// Looped, each would restart the moment it started, for ever, inside one render call.
TEST_F(MusicPlayback, TunesThatLastNoTimeAreRefusedAndNoLoopSpins) {
    const struct {
        const char* name;
        Bytes track;
        bool strikesNotes = false;
    } cases[] = {
        {"only the end of the track", {0x00, 0xFF, 0x2F, 0x00}},
        {"a name and the end of the track", {0x00, 0xFF, 0x03, 0x01, 'a', 0x00, 0xFF, 0x2F, 0x00}},
        {"an empty track", {}},
        {"a zero-length meta event, then nothing", {0x00, 0xFF, 0x00, 0x00}},
        {"notes only at the first tick",
         {0x00, 0x90, 0x3C, 0x40, 0x00, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00},
         true},
        // The time before a name, or an empty system exclusive message, is lost with it.
        {"a late name, then nothing", {0x83, 0x60, 0xFF, 0x03, 0x01, 'a'}},
        {"a late empty system exclusive message", {0x83, 0x60, 0xF0, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = MidiFile(0, 480, {MidiTrack(c.track)});
        testing::internal::CaptureStderr();
        EXPECT_EQ(StartMusic(WriteTempFile("no-time.mid", file).c_str(), PlayLoop), -1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("nothing to play"), std::string::npos) << said;
        EXPECT_EQ(Rms(Mix(Frames(0.1), 800), 0, Frames(0.1)), 0.0);

        // Past the check, the player restarts it at most once a block: rendering returns, in silence but
        // for the struck notes.
        PreparedTune unchecked{file, 0.0, ""};
        ASSERT_EQ(HoldTune(&unchecked, PlayLoop), 0);
        const double level = Rms(Mix(Frames(0.5), 800), 0, Frames(0.5));
        if (!c.strikesNotes) {
            EXPECT_LT(level, Quiet);
        }
    }
    // A tune that does last still loops after them.
    ASSERT_EQ(StartMusic(WriteTempFile("short.mid", ShortTune()).c_str(), PlayLoop), 0);
    EXPECT_GT(WindowRms(Mix(Frames(0.7), 800), 0.55, 0.65), Loud);
}

TEST_F(MusicPlayback, WellFormedVariantsPlayInTime) {
    // Each holds its notes from 0 to 0.5 s, where the tune ends: played once, they sound up to then and fade
    // out; at the wrong speed they would fall silent too early or still sound after a second.
    Bytes note;
    MidiEvent(note, 0, {0xC0, 80});
    MidiEvent(note, 0, {0x90, 60, 110});
    MidiEvent(note, 0, {0x40, 100}); // a second note by running status
    Bytes ticksPerQuarter = note;
    MidiEvent(ticksPerQuarter, 480, {0x80, 60, 0});
    MidiEvent(ticksPerQuarter, 0, {0xFF, 0x2F, 0x00});
    Bytes smpte = note; // 25 frames of 40 ticks: 1000 ticks per second
    MidiEvent(smpte, 500, {0x80, 60, 0});
    MidiEvent(smpte, 0, {0xFF, 0x2F, 0x00});
    Bytes tempoTrack;
    MidiEvent(tempoTrack, 0, {0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}); // one second per quarter note
    MidiEvent(tempoTrack, 0, {0xFF, 0x2F, 0x00});
    Bytes slowNotes = note;
    MidiEvent(slowNotes, 240, {0x80, 60, 0});
    MidiEvent(slowNotes, 0, {0xFF, 0x2F, 0x00});

    const Bytes plain = MidiFile(0, 480, {MidiTrack(ticksPerQuarter)});
    Bytes longHeader = plain;
    longHeader[7] = 8;
    longHeader.insert(longHeader.begin() + 14, {0xAB, 0xCD});
    Bytes foreignChunk = plain;
    const unsigned char chunk[] = {'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 1, 2};
    foreignChunk.insert(foreignChunk.begin() + 14, chunk, chunk + sizeof chunk);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"ticks per quarter", plain},
        {"SMPTE 25 fps", MidiFile(0, (0xE7 << 8) | 40, {MidiTrack(smpte)})},
        {"header of 8 bytes", longHeader},
        {"foreign chunk before the track", foreignChunk},
        {"format 1 with a tempo track", MidiFile(1, 480, {MidiTrack(tempoTrack), MidiTrack(slowNotes)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(StartMusic(WriteTempFile("variant.mid", c.bytes).c_str(), PlayOnce), 0);
        const auto out = Mix(Frames(1.2), 800);
        EXPECT_GT(WindowRms(out, 0.40, 0.48), Loud);
        EXPECT_LT(WindowRms(out, 1.0, 1.2), Quiet);
    }
}

TEST_F(MusicPlayback, CoreRestartsWithAFreshSynthesizer) {
    const std::string tune = WriteTempFile("short.mid", ShortTune());
    ASSERT_EQ(StartMusic(tune.c_str(), PlayLoop), 0);
    Mix(Frames(0.1));
    StopAudioCore();
    EXPECT_EQ(Rms(Mix(256), 0, 256), 0.0);
    EXPECT_EQ(StartMusic(tune.c_str(), PlayLoop), -1); // no synthesizer while stopped
    StartAudioCore(SoundfontLoading::BeforeReturn);
    ASSERT_EQ(StartMusic(tune.c_str(), PlayLoop), 0);
    EXPECT_GT(Rms(Mix(Frames(0.1)), 2400, 2400), Loud);
}

// Each tune holds only its own samples, cut at its cue; a tune whose notes reach no instrument of the
// soundfont plays silence without complaint, and the next tune still sounds.
TEST_F(MusicPlayback, EachTuneSoundsOnItsOwnCutAndOneWithoutNotesIsSilent) {
    Bytes rest;
    MidiEvent(rest, 0, {0xC0, 80});
    MidiEvent(rest, 480, {0xFF, 0x2F, 0x00});
    Bytes drums; // a crash cymbal, on the drum channel
    MidiEvent(drums, 0, {0x99, 49, 110});
    MidiEvent(drums, 192, {0x89, 49, 0});
    MidiEvent(drums, 288, {0xFF, 0x2F, 0x00});
    testing::internal::CaptureStderr();
    for (const auto& [name, tune, sounds] :
         {std::tuple{"short.mid", ShortTune(), true},
          std::tuple{"rest.mid", MidiFile(0, 480, {MidiTrack(rest)}), false},
          std::tuple{"drums.mid", MidiFile(0, 480, {MidiTrack(drums)}), true},
          std::tuple{"short.mid", ShortTune(), true}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(StartMusic(WriteTempFile(name, tune).c_str(), PlayOnce), 0);
        const double level = WindowRms(Mix(Frames(0.2), 800), 0.05, 0.15);
        EXPECT_EQ(level > Loud, sounds) << level;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Tunes that ask more of the synthesizer than a block can do: each is stopped in the first such block,
// silenced, and named in one line, and the mixer goes on. Before the bound, one block of the flood took
// seconds and one of the microsecond tempo a tenth of a second, every block.
TEST_F(MusicPlayback, TunesAskingTooMuchOfABlockAreStoppedInItWithOneLine) {
    Bytes tooFast; // a thousand notes, a tick apart, at a microsecond a quarter note: all of them each block
    MidiEvent(tooFast, 0, {0xFF, 0x51, 0x03, 0x00, 0x00, 0x01});
    MidiEvent(tooFast, 0, {0xC0, 0});
    for (int i = 0; i < 500; ++i) {
        const auto key = static_cast<unsigned char>(36 + i % 48);
        MidiEvent(tooFast, 1, {0x90, key, 100});
        MidiEvent(tooFast, 1, {0x80, key, 0});
    }
    MidiEvent(tooFast, 1, {0xFF, 0x2F, 0x00});
    Bytes flood; // a note under a thousand resets of the synthesizer, all at the first tick
    MidiEvent(flood, 0, {0x90, 60, 100});
    for (int i = 0; i < 1000; ++i) {
        MidiEvent(flood, 0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
    }
    MidiEvent(flood, 480, {0xFF, 0x2F, 0x00});
    for (const auto& [name, tune] : {std::pair{"too-fast.mid", tooFast}, std::pair{"flood.mid", flood}}) {
        SCOPED_TRACE(name);
        const std::string path = WriteTempFile(name, MidiFile(0, 480, {MidiTrack(tune)}));
        testing::internal::CaptureStderr();
        ASSERT_EQ(StartMusic(path.c_str(), PlayLoop), 0);
        const auto out = Mix(Frames(0.5), 800);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "zembrak: the tune " + path + " is stopped: it asks for more than " +
                            std::to_string(MaxBlockWork) + " events in 1.3 ms\n");
        EXPECT_LT(WindowRms(out, 0.05, 0.5), Quiet);
    }
    // The next tune plays as ever.
    ASSERT_EQ(StartMusic(WriteTempFile("short.mid", ShortTune()).c_str(), PlayLoop), 0);
    EXPECT_GT(WindowRms(Mix(Frames(0.2), 800), 0.05, 0.15), Loud);
}

// A tune striking every key of every instrument would hold the whole General MIDI set, 141 MB: it stays
// silent with one line, its samples never read, and the next tune has its own as ever.
TEST_F(MusicPlayback, ATuneNeedingMoreSamplesThanATuneMayHoldStaysSilent) {
    Bytes everything;
    for (int program = 0; program < 128; ++program) {
        MidiEvent(everything, 0, {0xC0, static_cast<unsigned char>(program)});
        for (int key = 0; key < 128; key += 4) {
            MidiEvent(everything, 0, {0x90, static_cast<unsigned char>(key), 100});
            MidiEvent(everything, 1, {0x80, static_cast<unsigned char>(key), 0});
        }
    }
    MidiEvent(everything, 480, {0xFF, 0x2F, 0x00});
    const std::string path = WriteTempFile("everything.mid", MidiFile(0, 480, {MidiTrack(everything)}));
    testing::internal::CaptureStderr();
    ASSERT_EQ(StartMusic(path.c_str(), PlayLoop), 0);
    const auto out = Mix(Frames(0.3), 800);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("zembrak: the tune " + path + " needs ", 0), 0u) << said;
    EXPECT_NE(said.find("more than the " + std::to_string(MaxTuneSampleBytes >> 20) + " MB a tune may hold"),
              std::string::npos)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_LT(WindowRms(out, 0.0, 0.3), Quiet);
    ASSERT_EQ(StartMusic(WriteTempFile("short.mid", ShortTune()).c_str(), PlayLoop), 0);
    EXPECT_GT(WindowRms(Mix(Frames(0.2), 800), 0.05, 0.15), Loud);
}

// A tunes' soundfont that is not one costs one line naming it, and the tunes play on the whole set.
TEST(MusicOnBrokenSoundfont, FallsBackToTheWholeSetWithOneLine) {
    const Bytes truncated = {'R', 'I', 'F', 'F', 0x10, 0, 0, 0, 's', 'f', 'b', 'k', 'L', 'I', 'S', 'T'};
    const std::string soundfonts[] = {
        WriteTempFile("missing.sf2", {}) + ".gone", WriteTempFile("empty.sf2", {}),
        WriteTempFile("truncated.sf2", truncated), WriteTempFile("text.sf2", {'h', 'e', 'l', 'l', 'o'})};
    for (const std::string& soundfont : soundfonts) {
        SCOPED_TRACE(soundfont);
        RedirectDataFile("./data/tunes.sf2", soundfont);
        StopAudioCore();
        testing::internal::CaptureStderr();
        StartAudioCore(SoundfontLoading::BeforeReturn);
        ASSERT_EQ(StartMusic(WriteTempFile("short.mid", ShortTune()).c_str(), PlayOnce), 0);
        EXPECT_GT(WindowRms(Mix(Frames(0.2), 800), 0.05, 0.15), Loud);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(soundfont), std::string::npos) << said;
    }
    StopAudioCore();
    RedirectDataFile("./data/tunes.sf2", "");
}

// The tunes' soundfont read at the start, whose samples can no longer be read at a cue (the file cut short
// under the game): one line, and that tune and the next play on the whole set.
TEST(MusicOnBrokenSoundfont, ACutThatFailsAtItsCueGivesWayToTheWholeSet) {
    const std::string data = std::string(ZEMBRAK_SOURCE_DIR) + "/data/";
    const std::string soundfont = WriteTempFile("cut_short.sf2", {});
    std::filesystem::copy_file(data + "tunes.sf2", soundfont,
                               std::filesystem::copy_options::overwrite_existing);
    RedirectDataFile("./data/tunes.sf2", soundfont);
    StopAudioCore();
    testing::internal::CaptureStderr();
    StartAudioCore(SoundfontLoading::BeforeReturn);
    std::filesystem::resize_file(soundfont, 4096);
    for (const char* tune : {"sol_forest004.mid", "sol_cave018.mid"}) {
        SCOPED_TRACE(tune);
        ASSERT_EQ(StartMusic((data + tune).c_str(), PlayOnce), 0);
        EXPECT_GT(WindowRms(Mix(Frames(1.0), 800), 0.0, 1.0), Loud);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("the tunes play on the whole General MIDI set"), std::string::npos) << said;
    StopAudioCore();
    RedirectDataFile("./data/tunes.sf2", "");
}

// A player's own tune (--tune) may pick an instrument the game's cut of the soundfont leaves out; it plays on
// the whole General MIDI set, and the game's tunes stay on the cut. Bytes after a track's end, which the
// player never reads, leave the tune's instruments as they are.
TEST(MusicOnTheGameSoundfont, APlayersTuneSoundsWhereTheCutLacksItsInstrument) {
    const std::string data = std::string(ZEMBRAK_SOURCE_DIR) + "/data/";
    RedirectDataFile("./data/tunes.sf2", data + "tunes.sf2");
    Bytes pastItsEnd;
    MidiEvent(pastItsEnd, 0, {0xC0, 0}); // piano, which the game's tunes play
    MidiEvent(pastItsEnd, 0, {0x90, 60, 110});
    MidiEvent(pastItsEnd, 192, {0x80, 60, 0});
    MidiEvent(pastItsEnd, 96, {0xFF, 0x2F, 0x00});
    pastItsEnd.push_back(0x00); // a lone delta time: no event
    StopAudioCore();
    testing::internal::CaptureStderr();
    StartAudioCore(SoundfontLoading::BeforeReturn);
    for (const std::string& tune :
         {WriteTempFile("square.mid", ShortTune()), data + "sol_forest004.mid",
          WriteTempFile("square.mid", ShortTune()),
          WriteTempFile("past_its_end.mid", MidiFile(0, 480, {MidiTrack(pastItsEnd)}))}) {
        SCOPED_TRACE(tune);
        ASSERT_EQ(StartMusic(tune.c_str(), PlayOnce), 0);
        EXPECT_GT(WindowRms(Mix(Frames(0.2), 800), 0.05, 0.15), Loud);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    StopAudioCore();
    RedirectDataFile("./data/tunes.sf2", "");
}

// A stage may start in the game's first moments, while the soundfont still loads: its tune must still sound
// in the very frame of its cue. Played on the game's own tunes and soundfont.
TEST(MusicWhileLoading, EveryStageTuneSoundsInTheFrameOfItsCue) {
    const std::string data = std::string(ZEMBRAK_SOURCE_DIR) + "/data/";
    RedirectDataFile("./data/tunes.sf2", data + "tunes.sf2");
    for (const char* name : {"sol_forest004", "sol_forest006", "sol_cave018", "sol_cave022", "sol_forest005",
                             "sol_cave024", "sol_cave004", "nm119"}) {
        SCOPED_TRACE(name);
        StopAudioCore();
        StartAudioCore(SoundfontLoading::Background);
        ASSERT_EQ(StartMusic((data + name + ".mid").c_str(), PlayLoop), 0);
        EXPECT_GT(Rms(Mix(800, 800), 0, 800), Loud);
    }
    StopAudioCore();
    RedirectDataFile("./data/tunes.sf2", "");
}

} // namespace
