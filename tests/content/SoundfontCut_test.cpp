// Cutting a soundfont to some notes keeps exactly the samples the synthesizer would play for them.
#include <gtest/gtest.h>

#include <algorithm>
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
