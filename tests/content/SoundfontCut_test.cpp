// Cutting a soundfont to some notes keeps exactly the samples the synthesizer would play for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assetgen/SoundfontSubset.h"
#include "platform/soundfont/SoundfontCut.h"

namespace {

class SoundfontCutTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(OpenSoundfontSource(GeneralMidiSoundfont, source_, error_)) << error_; }

    SoundfontCut Cut(const std::vector<StruckNote>& notes) {
        SoundfontCut cut;
        EXPECT_TRUE(PlanSoundfontCut(source_, notes, cut, error_)) << error_;
        return cut;
    }

    SoundfontSource source_;
    std::string error_;
};

TEST_F(SoundfontCutTest, KeepsOnlyTheSamplesTheNotesReach) {
    const SoundfontCut one = Cut({{0, 0, 60, 100}});
    const SoundfontCut two = Cut({{0, 0, 60, 100}, {0, 0, 100, 100}});
    const SoundfontCut drum = Cut({{128, 0, 36, 100}});
    // A piano note plays a stereo pair or two; a note far up the keyboard adds others.
    EXPECT_GE(one.samples.size(), 1u);
    EXPECT_LE(one.samples.size(), 4u);
    EXPECT_GT(two.samples.size(), one.samples.size());
    EXPECT_GE(drum.samples.size(), 1u);
    EXPECT_LT(drum.sampleBytes, 1u << 20);
    EXPECT_EQ(Cut({}).samples.size(), 0u);
}

// The synthesizer stands in for a preset the file lacks: the first drum kit, or the same program in bank 0.
TEST_F(SoundfontCutTest, AMissingPresetIsCutAsTheSynthesizerStandsInForIt) {
    const struct {
        StruckNote missing;
        StruckNote standIn;
    } cases[] = {
        {{128, 99, 36, 100}, {128, 0, 36, 100}},
        {{5, 40, 60, 100}, {0, 40, 60, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing.program);
        const SoundfontCut missing = Cut({c.missing});
        const SoundfontCut standIn = Cut({c.standIn});
        ASSERT_FALSE(standIn.samples.empty());
        EXPECT_EQ(missing.tail, standIn.tail);
        EXPECT_EQ(missing.sampleBytes, standIn.sampleBytes);
    }
}

// A note the file cannot sound on the preset it names counts once, however often it is struck: this is what
// tells the game's cut, made for its own tunes, from the whole set when a player brings a tune of his own.
TEST_F(SoundfontCutTest, CountsTheNotesNoSampleSounds) {
    const std::filesystem::path data = std::filesystem::path(ZEMBRAK_SOURCE_DIR) / "data";
    SoundfontSource gameCut;
    ASSERT_TRUE(OpenSoundfontSource(data / "tunes.sf2", gameCut, error_)) << error_;
    std::vector<StruckNote> gameTunes;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (entry.path().extension() == ".mid") {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::vector<unsigned char> midi{std::istreambuf_iterator<char>(file), {}};
            ASSERT_TRUE(CollectStruckNotes(midi, gameTunes)) << entry.path();
        }
    }
    ASSERT_GT(gameTunes.size(), 100u);
    const StruckNote squareLead{0, 80, 60, 110};
    const struct {
        const char* what;
        const SoundfontSource* source;
        std::vector<StruckNote> notes;
        std::size_t silent;
    } cases[] = {
        {"piano and a drum on the whole set", &source_, {{0, 0, 60, 100}, {128, 0, 36, 100}}, 0},
        {"a bank the set lacks, struck twice", &source_, {{5, 40, 60, 100}, {5, 40, 60, 100}}, 1},
        {"a square lead on the whole set", &source_, {squareLead}, 0},
        {"a square lead on the game's cut", &gameCut, {squareLead, squareLead}, 1},
        {"the game's own tunes on its cut", &gameCut, gameTunes, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t silent = 99;
        ASSERT_TRUE(CountSilentNotes(*c.source, c.notes, silent, error_)) << error_;
        EXPECT_EQ(silent, c.silent);
    }
}

TEST_F(SoundfontCutTest, ReadsTheSameBytesInAnyPieces) {
    const SoundfontCut cut = Cut({{0, 0, 60, 100}, {0, 48, 72, 90}, {128, 0, 38, 100}});
    std::vector<unsigned char> whole(cut.Size());
    ASSERT_TRUE(ReadSoundfontCut(source_, cut, 0, whole.data(), whole.size()));
    // Pieces of an odd size cross every border between the records, each sample and its silence.
    std::vector<unsigned char> pieces(cut.Size());
    for (std::uint64_t at = 0; at < pieces.size(); at += 1001) {
        const std::uint64_t count = std::min<std::uint64_t>(1001, pieces.size() - at);
        ASSERT_TRUE(ReadSoundfontCut(source_, cut, at, pieces.data() + at, count)) << at;
    }
    EXPECT_TRUE(whole == pieces);
    unsigned char byte = 0;
    EXPECT_FALSE(ReadSoundfontCut(source_, cut, cut.Size(), &byte, 1));
    EXPECT_FALSE(ReadSoundfontCut(source_, cut, cut.Size() - 1, whole.data(), 2));
}

} // namespace
