// The tune notation: timing of notes, ties, chords and repeats, and the errors a tune writer meets.
#include <gtest/gtest.h>

#include <string>

#include "assetgen/Tune.h"

namespace {

// Parses small tunes written inline and checks the notes, the error texts and the MIDI bytes that
// come out. Times are in ticks, 480 to a quarter, so a 4/4 bar is 1920. ParseTune fills a Tune or
// an error message, and EncodeMidi turns a parsed Tune into a file image.
constexpr const char* Header = "tempo 120\nmeter 4/4\nbars 1\n";

TEST(TuneNotation, NotesTiesChordsAndRepeatsLandOnTheirTicks) {
    // The melodic part sets q8 and its notes sound for their full length; the drum part sets no
    // gate and gets the default. The melodic line fills its bar exactly: 360 + 360 + 240 + 240 +
    // 240 + 480 = 1920 ticks.
    const std::string text = std::string(Header) + "track t program 0\n"
                                                   "  q8 o4 c8. d16 ^8 [ceg]8 (e16)2 r8 >c4 |\n"
                                                   "drums kit\n"
                                                   "  (k4 h4)2 |\n";
    Tune tune;
    std::string error;
    ASSERT_TRUE(ParseTune(text, "t.txt", tune, error)) << error;
    ASSERT_EQ(tune.tracks.size(), 2u);
    struct Expected {
        int tick, length, key;
    };
    // c8. = 360 ticks; d16 tied to an eighth = 120 + 240; the chord at 720; two e16; an eighth rest; c5.
    const Expected melodic[] = {{0, 360, 60},   {360, 360, 62}, {720, 240, 60},  {720, 240, 64},
                                {720, 240, 67}, {960, 120, 64}, {1080, 120, 64}, {1440, 480, 72}};
    // The counts must agree before the loop indexes the parsed notes by the table's length.
    ASSERT_EQ(tune.tracks[0].notes.size(), std::size(melodic));
    for (std::size_t i = 0; i < std::size(melodic); ++i) {
        EXPECT_EQ(tune.tracks[0].notes[i].tick, melodic[i].tick) << i;
        EXPECT_EQ(tune.tracks[0].notes[i].length, melodic[i].length) << i;
        EXPECT_EQ(tune.tracks[0].notes[i].key, melodic[i].key) << i;
    }
    EXPECT_EQ(tune.tracks[0].channel, 0);
    // Channels count from 0 here, so 9 is the General MIDI drum channel, usually called channel
    // 10.
    EXPECT_EQ(tune.tracks[1].channel, 9);
    ASSERT_EQ(tune.tracks[1].notes.size(), 4u);
    // The repeat unrolls to k h k h at 0, 480, 960 and 1440, so note 2 is the second k.
    EXPECT_EQ(tune.tracks[1].notes[2].tick, 960);
    EXPECT_EQ(tune.tracks[1].notes[2].key, 36);
    // The default gate of 7/8 shortens a drum quarter to 420 ticks.
    EXPECT_EQ(tune.tracks[1].notes[1].length, 420);
}

struct BadTune {
    const char* text;
    const char* expected; // the start of the message after "bad.txt:"
};

TEST(TuneNotation, MistakesAreReportedWithTheirLine) {
    // Most cases give no tempo or meter, so those have defaults. In the second case the bar line
    // comes after one half note, 960 ticks into a bar of 1920, which gives the 960 in its message.
    const BadTune cases[] = {
        {"tempo 120\ntrack t program 0\n c1\n", "3: the header needs 'bars'"},
        {"bars 1\ntrack t program 0\n c2 | c2\n", "3: bar line 1 is off by 960 ticks"},
        {"bars 2\ntrack t program 0\n c1\n", "3: track t lasts 1 bars and 0 ticks, not 2 bars"},
        {"bars 1\ndrums d\n k2 z2\n", "3: 'z' is not a drum"},
        {"bars 1\ntrack t program 0\n [ceg1\n", "3: '1' cannot stand in a chord"},
        {"bars 1\ntrack t program 0\n (c4 c4\n", "3: a repeat is not closed with )"},
        {"bars 1\ntrack t\n c1\n", "2: track t needs a program"},
        {"bars 1\ntrack t program 0\n c7\n", "3: length 7 does not divide a whole note"},
        {"bars 1\nswing 3\n", "2: unknown setting 'swing' before the first track"},
    };
    for (const BadTune& c : cases) {
        Tune tune;
        std::string error;
        EXPECT_FALSE(ParseTune(c.text, "bad.txt", tune, error)) << c.text;
        // The whole message is compared, so a change of wording in the parser must be repeated in
        // this table.
        EXPECT_EQ(error, std::string("bad.txt:") + c.expected) << c.text;
    }
}

TEST(TuneNotation, TheMidiFileCarriesTempoMeterAndATrackPerPart) {
    Tune tune;
    std::string error;
    ASSERT_TRUE(
        ParseTune("tempo 150\nmeter 6/8\nbars 1\ntrack t program 12\n c4. c4.\n", "t.txt", tune, error))
        << error;
    const std::vector<unsigned char> bytes = EncodeMidi(tune);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.substr(0, 4), "MThd");
    // A conductor track and one part.
    EXPECT_EQ(bytes[10] * 256 + bytes[11], 2);
    // 60000000 / 150 = 400000 = 0x061A80 microseconds a quarter; 6/8 is written 6, 3.
    EXPECT_NE(text.find(std::string("\xFF\x51\x03\x06\x1A\x80", 6)), std::string::npos);
    // The meter's lower number is stored as a power of two: 3 stands for 8.
    EXPECT_NE(text.find(std::string("\xFF\x58\x04\x06\x03", 5)), std::string::npos);
    // 0xC0 is a program change on channel 0, and 0x0C is the program 12 named in the text.
    EXPECT_NE(text.find(std::string("\xC0\x0C", 2)), std::string::npos);
    // Two dotted quarters make three quarters, at 0.4 s each: 1.2 s.
    EXPECT_DOUBLE_EQ(tune.Seconds(), 1.2);
}

} // namespace
