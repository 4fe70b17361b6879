// The generator writes exactly the committed data/, and each picture, sound and tune meets the game's needs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "assetgen/Generate.h"
#include "content/ContentFiles.h"

namespace fs = std::filesystem;
using namespace content;

namespace {

// Rebuilds the assets in a temporary folder and compares them with data/ in both directions, then
// holds the committed files to what the game needs. The later tests read data/ through DataPath
// without running the generator, so it is this first test that ties their findings to its output.
// Pictures, sounds and tunes are each checked from a table with a row per file. A row's file is
// parsed and asserted valid before its fields are used, so an unreadable file ends that test at
// once.
TEST(GeneratedAssets, RegeneratingGivesTheCommittedFilesByteForByte) {
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array, and
    // the path is taken from it only after the call.
    char pattern[] = "/tmp/zembrak-assetgen-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path out = pattern;
    std::string error;
    ASSERT_TRUE(GenerateAssets(out.string(), ZEMBRAK_TUNE_SOURCES, error)) << error;

    // Files by their path under the folder, so the English pictures in en/ count as themselves.
    std::set<std::string> generated;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string name = entry.path().lexically_relative(out).string();
        generated.insert(name);
        // Comparing inside EXPECT_TRUE keeps a failure to the file's name and the advice, instead
        // of printing bytes.
        EXPECT_TRUE(ReadBytes(entry.path().string()) == ReadBytes(DataPath(name)))
            << name << " differs from data/" << name << ": run zembrak-assetgen data and commit the result";
    }
    // Every committed asset comes from the generator, except the hand-written stages.
    const fs::path data = fs::path(ZEMBRAK_SOURCE_DIR) / "data";
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const std::string name = entry.path().lexically_relative(data).string();
        // rfind with position 0 matches only at the start of the name, so stage1.txt is passed
        // over while en/pause.png is checked.
        if (entry.is_regular_file() && name.rfind("stage", 0) != 0) {
            // The first loop cannot see a stale file left in data/ after the generator stopped
            // making it; this direction does.
            EXPECT_TRUE(generated.count(name)) << "data/" << name << " is not made by the generator";
        }
    }
    // A file gone from both sides would pass both loops, so the count is pinned too: 16 pictures,
    // 9 sounds and 11 tunes from the tables below, and tunes.sf2. Adding or dropping an asset
    // means changing this number.
    EXPECT_EQ(generated.size(), 37u);
    fs::remove_all(out);
}

struct PictureCase {
    const char* file;
    int width, height;
    bool exact; // otherwise the size is a limit
    // Must match exactly, even where the size is only a limit.
    bool alpha;
};

TEST(GeneratedAssets, PicturesHaveTheSizesTheirPlacesOnScreenNeed) {
    const PictureCase cases[] = {
        {"bar.bmp", 64, 24, true, false},
        {"ball.bmp", 8, 8, true, false},
        {"bullet.bmp", 8, 8, true, false},
        {"heart.bmp", 24, 24, false, false},
        {"block2.bmp", 480, 24, true, false},
        {"title.png", 640, 480, true, true},
        {"gameover.png", 320, 240, false, true},
        {"clear.png", 320, 240, false, true},
        {"pause.png", 320, 320, false, true},
        {"pause1.png", 160, 60, true, true},
        {"pause2.png", 160, 60, true, true},
        // The English lettering stands in for the Japanese at the same places.
        {"en/gameover.png", 320, 240, false, true},
        {"en/clear.png", 320, 240, false, true},
        {"en/pause.png", 320, 320, false, true},
        {"en/pause1.png", 160, 60, true, true},
        {"en/pause2.png", 160, 60, true, true},
    };
    for (const PictureCase& c : cases) {
        const PictureHeader h = ReadPictureHeader(ReadBytes(DataPath(c.file)));
        ASSERT_TRUE(h.valid) << c.file;
        EXPECT_EQ(h.alpha, c.alpha) << c.file;
        if (c.exact) {
            EXPECT_EQ(h.width, c.width) << c.file;
            EXPECT_EQ(h.height, c.height) << c.file;
        } else {
            // Zero fails as well as too large: under a 24 x 24 limit, 20 x 22 passes, while 25 x
            // 20 and 0 x 20 do not.
            EXPECT_TRUE(h.width > 0 && h.width <= c.width && h.height > 0 && h.height <= c.height) << c.file;
        }
    }
}

TEST(GeneratedAssets, TheBarsCoreIsSolidAndEveryBlockKindLooksDifferent) {
    const auto bar = ReadBytes(DataPath("bar.bmp"));
    // The 8 x 8 box that shots can strike is drawn whole: no pixel of it is the transparent black.
    for (int y = 14; y <= 21; ++y) {
        // The box is centred across the 64-pixel bar, with 28 columns on either side, but not in
        // its 24 rows: 14 come before it and 2 after.
        for (int x = 28; x <= 35; ++x) {
            EXPECT_NE(BmpPixel(bar, x, y), 0u) << "core pixel " << x << "," << y;
        }
    }
    EXPECT_EQ(BmpPixel(bar, 0, 23), 0u) << "the bar's outline should leave its corners transparent";

    const auto sheet = ReadBytes(DataPath("block2.bmp"));
    // Copies the pixels of piece k, row by row, so that two pieces compare as plain vectors.
    // Pieces lie side by side: k = 2 covers columns 96 to 143 of the sheet.
    auto piece = [&](int k) {
        std::vector<unsigned> p;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 48; ++x) {
                p.push_back(BmpPixel(sheet, 48 * k + x, y));
            }
        }
        return p;
    };
    // Index a holds block kind a + 1, so indices 0 to 8 are kinds 1 to 9. The sheet's tenth piece,
    // from column 432, is not compared. Starting b at a + 1 takes each pair once.
    for (int a = 0; a < 9; ++a) {
        for (int b = a + 1; b < 9; ++b) {
            EXPECT_NE(piece(a), piece(b)) << "kinds " << a + 1 << " and " << b + 1 << " look the same";
        }
    }
}

struct SoundCase {
    const char* file;
    double longest; // seconds
};

TEST(GeneratedAssets, SoundsAreShortLoudAndFreeOfClicks) {
    const SoundCase cases[] = {{"cursor5.wav", 0.4}, {"decide18.wav", 0.4}, {"gun14_a.wav", 0.4},
                               {"push29.wav", 0.4},  {"metal13.wav", 0.5},  {"power00.wav", 0.45},
                               {"shoot04.wav", 0.4}, {"mecha02.wav", 1.2},  {"decide4.wav", 0.4}};
    for (const SoundCase& c : cases) {
        const Wave w = ReadWave(ReadBytes(DataPath(c.file)));
        ASSERT_TRUE(w.valid) << c.file;
        // Format 1 in a WAV header is plain PCM.
        EXPECT_EQ(w.format, 1) << c.file;
        EXPECT_TRUE(w.channels == 1 || w.channels == 2) << c.file;
        EXPECT_TRUE(w.rate == 44100 || w.rate == 48000) << c.file;
        // front() and back() below are undefined on an empty vector, so an empty sound must stop
        // the test here.
        ASSERT_FALSE(w.samples.empty()) << c.file;
        // The samples of both channels are counted together, hence the division by channels: 35280
        // stereo samples at 44100 Hz are 17640 per channel, or 0.4 seconds.
        const double seconds = static_cast<double>(w.samples.size()) / w.channels / w.rate;
        EXPECT_LE(seconds, c.longest) << c.file;
        int peak = 0;
        for (int s : w.samples) {
            peak = std::max(peak, std::abs(s));
        }
        // The limit works out just under 27852 of 32767; a peak on the negative side counts too,
        // through abs.
        EXPECT_GE(peak, 0.85 * 32767) << c.file << " is too quiet";
        // The first and last samples sit near silence, so a start or a cut-off never clicks.
        EXPECT_LE(std::abs(w.samples.front()), 330) << c.file;
        // 330 is about one percent of full scale.
        EXPECT_LE(std::abs(w.samples.back()), 330) << c.file;
    }
}

struct TuneCase {
    const char* file;
    double shortest, longest;    // seconds
    bool loops;                  // a stage tune: drums on channel 10, and notes sounding to its very end
    // Program numbers count from 0, as in the file: in General MIDI 0 to 7 are pianos and 56 to 63
    // brass. The range 0 to 127 accepts any instrument.
    int programLow, programHigh; // the family of the first melodic track's instrument
};

TEST(GeneratedAssets, TunesEndOnABarLineWithEveryNoteClosed) {
    const TuneCase cases[] = {
        {"sol_forest004.mid", 40, 90, true, 0, 127}, {"sol_forest006.mid", 40, 90, true, 0, 127},
        {"sol_cave018.mid", 40, 90, true, 0, 127},   {"sol_cave022.mid", 40, 90, true, 0, 127},
        {"sol_forest005.mid", 40, 90, true, 0, 127}, {"sol_cave024.mid", 40, 90, true, 0, 127},
        {"sol_cave004.mid", 40, 90, true, 0, 127},   {"nm119.mid", 40, 90, true, 0, 127},
        {"sol_piano001.mid", 3, 6, false, 0, 7},     {"sol_fanfare001.mid", 3, 6, false, 56, 63},
        {"ending.mid", 5, 10, false, 56, 63},
    };
    for (const TuneCase& c : cases) {
        const Midi m = ReadMidi(ReadBytes(DataPath(c.file)));
        ASSERT_TRUE(m.valid) << c.file;
        EXPECT_TRUE(m.format == 0 || m.format == 1) << c.file;
        ASSERT_FALSE(m.tracks.empty()) << c.file;
        // The first track's end is the yardstick for the tune's length; the loop below holds the
        // other tracks to it.
        const int end = m.tracks.front().endTick;
        ASSERT_GT(end, 0) << c.file;
        // With 1920 ticks to a bar, an end at 30720 is 16 whole bars and passes, while 30721
        // leaves 1.
        EXPECT_EQ(end % m.TicksPerBar(), 0) << c.file << " does not end on a bar line";
        const double seconds = m.SecondsOf(end);
        EXPECT_GE(seconds, c.shortest) << c.file;
        EXPECT_LE(seconds, c.longest) << c.file;
        bool drums = false, leadSeen = false;
        int lastOff = 0;
        for (const MidiTrack& t : m.tracks) {
            EXPECT_EQ(t.endTick, end) << c.file << ": every track ends with the tune";
            EXPECT_EQ(t.unmatchedOffs, 0) << c.file;
            EXPECT_EQ(t.openAtEnd, 0) << c.file << ": a note has no note-off";
            EXPECT_LE(t.lastSetupTick, 0) << c.file << ": tempo and programs belong at the start";
            for (const MidiNote& n : t.notes) {
                EXPECT_LE(n.off, end) << c.file;
                // The latest note-off over all tracks, so one track sounding to the end is enough
                // for a looping tune.
                lastOff = std::max(lastOff, n.off);
                // Channels count from 0 here, so 9 is the drum channel that musicians call 10.
                drums = drums || n.channel == 9;
            }
            // A track is judged by the channel of its first note. One without notes, such as a
            // track of tempo alone, needs no instrument.
            if (!t.notes.empty() && t.notes.front().channel != 9) {
                ASSERT_FALSE(t.programs.empty()) << c.file << ": a melodic track without its instrument";
                // Only the first melodic track in file order has to be of the row's family; later
                // ones just need some program.
                if (!leadSeen) {
                    EXPECT_TRUE(t.programs.front() >= c.programLow && t.programs.front() <= c.programHigh)
                        << c.file;
                    leadSeen = true;
                }
            }
        }
        if (c.loops) {
            EXPECT_TRUE(drums) << c.file << " has no drums on channel 10";
            // A looping tune sounds to its very end, so its restart follows without a gap.
            EXPECT_EQ(lastOff, end) << c.file;
        }
    }
}

} // namespace
