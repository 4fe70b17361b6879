// The clear panel's and the ending's lines: the player's keys in the ways on, and the ending's summary of
// a run, each stage's time beside its record, what was new and the whole run's tally.
#include <gtest/gtest.h>

#include "app/overlay/ResultLines.h"

namespace {

// Feeds made-up results to ClearLines and EndingLines and compares the text and tone of the lines
// they return. The RecordOffer beside a result decides what is said of its record: Standing gives
// an old one to show, Kept marks a new one, and a default offer adds nothing. Times go in as
// frames, sixty to a second, and come out with the hundredths cut off, not rounded.
RecordOffer Standing(int frames, int ballsLost) {
    RecordOffer offer;
    offer.hadRecord = true;
    offer.record.frames = frames;
    offer.record.ballsLost = ballsLost;
    return offer;
}

RecordOffer Kept() {
    RecordOffer offer;
    offer.kept = true;
    return offer;
}

std::vector<std::string> Texts(const std::vector<ResultLine>& lines) {
    std::vector<std::string> texts;
    for (const ResultLine& line : lines)
        texts.push_back(line.text);
    return texts;
}

TEST(ResultLines, TheClearNamesThePlayersKeysInTheWaysOn) {
    ClearNews news;
    // Index 2 is the third stage, Lattice; 754 / 60 = 12.566..., shown as 0:12.56.
    news.stage = {2, 754, 1};
    news.stageRecord = Standing(700, 0);
    news.nextInRun = true;
    EXPECT_EQ(Texts(ClearLines(news, "en", "Space", "")),
              (std::vector<std::string>{"Lattice  Time 0:12.56, 1 ball lost", "Record 0:11.66, 0 balls lost",
                                        "Space: on to Watchtowers"}));
    // With no next stage in the run, the last line is the text given as the fourth argument.
    news.nextInRun = false;
    const std::vector<ResultLine> single = ClearLines(news, "ja", "Ｚ", "X：もう一度");
    EXPECT_EQ(single.back().text, "X：もう一度");
    EXPECT_EQ(single.back().tone, LineTone::Dim);
}

TEST(ResultLines, TheEndingSumsUpTheRunStageByStage) {
    ClearNews news;
    news.runCleared = true;
    // Agrees with the stages below: seven of 600 frames and one of 630 make 4830, or 1:20.50.
    news.run = {8 * 600 + 30, 3};
    news.runRecord = Standing(4000, 1);
    for (int stage = 0; stage < 8; ++stage) {
        // Stage1 a new record, Stage2 behind its record, the others with none before.
        const RecordOffer offer = stage == 0 ? Kept() : stage == 1 ? Standing(540, 0) : RecordOffer{};
        news.runStages.push_back({{stage, 600 + (stage == 7 ? 30 : 0), stage == 4 ? 3 : 0}, offer});
    }
    const std::vector<ResultLine> lines = EndingLines(news, "en", "K");
    const std::vector<std::string> texts = Texts(lines);
    // A stage's line is its index plus 2, so Crown, index 4, is at 6.
    ASSERT_EQ(texts.size(), 15u);
    EXPECT_EQ(texts[0], "All eight stages cleared!");
    EXPECT_EQ(texts[2], "First Light  0:10.00, 0 balls lost  new record!");
    EXPECT_EQ(lines[2].tone, LineTone::New);
    EXPECT_EQ(texts[3], "Terraces  0:10.00, 0 balls lost  record 0:09.00");
    EXPECT_EQ(lines[3].tone, LineTone::Plain);
    EXPECT_EQ(texts[6], "Crown  0:10.00, 3 balls lost");
    EXPECT_EQ(texts[9], "Bastion  0:10.50, 0 balls lost");
    EXPECT_EQ(texts[11], "All eight 1:20.50, 3 balls lost");
    EXPECT_EQ(texts[12], "All eight, record 1:06.66, 1 ball lost");
    EXPECT_EQ(texts[14], "K: back to the title");

    news.runRecord = Kept();
    const std::vector<ResultLine> best = EndingLines(news, "ja", "Ｋ");
    EXPECT_EQ(best[12].text, "全8ステージの新記録！");
    EXPECT_EQ(best[12].tone, LineTone::New);
    EXPECT_EQ(best[3].text, "Terraces  0:10.00　ミス 0  記録 0:09.00");
    EXPECT_EQ(best.back().text, "Ｋ：タイトルへ");
}

} // namespace
