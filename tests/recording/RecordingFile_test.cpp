// Recordings read back exactly, plain scripts read as before, and every fault of a file named by line
// and column.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/RulesVersion.h"
#include "platform/Input.h"
#include "recording/RecordingFile.h"

namespace {

// Checks the text form of recordings in both directions and the comparison of a recording with the
// game at hand. A sample built in memory goes through FormatRecording and back through Read, which
// hands text to ReadInputFile under the fixed name run.zrec; that is why the expected messages
// begin with this name. Hand-written texts then cover plain scripts and faulty files.
// RecordingMismatch is given changed rules or changed data lists and must answer with one line, or
// with nothing when all agrees.
Recording SampleRecording() {
    Recording r;
    r.rules = RulesVersion;
    // The largest seed that fits 32 bits; one more, 4294967296, is refused as no number in the
    // fault cases below.
    r.seed = 4294967295u;
    // A hash of "-" marks a file that was missing when the run was recorded.
    r.data = {{"./data/bar.bmp", "0123456789abcdef"}, {"./data/stage1.txt", "-"}};
    // The last step falls in the end frame itself, which is allowed; only a step after the end
    // frame is a fault.
    r.script.steps = {
        {0, {}}, {17, {PadA | PadLeft, false, false}}, {18, {PadL, false, false}}, {40, {0, true, false}}};
    r.endFrame = 40;
    r.endState = "fedcba9876543210";
    return r;
}

bool Read(const std::string& text, InputFile& file, std::string& error) {
    std::istringstream in(text);
    return ReadInputFile(in, "run.zrec", file, error);
}

TEST(RecordingFile, ReadsBackWhatWasWritten) {
    const Recording written = SampleRecording();
    InputFile file;
    std::string error;
    ASSERT_TRUE(Read(FormatRecording(written), file, error)) << error;
    ASSERT_TRUE(file.isRecording);
    const Recording& read = file.recording;
    EXPECT_EQ(read.rules, written.rules);
    EXPECT_EQ(read.seed, written.seed);
    ASSERT_EQ(read.data.size(), 2u);
    EXPECT_EQ(read.data[1].path, "./data/stage1.txt");
    EXPECT_EQ(read.data[1].hash, "-");
    // Asserted rather than expected, since the loop indexes both lists by the same number.
    ASSERT_EQ(read.script.steps.size(), written.script.steps.size());
    for (std::size_t i = 0; i < read.script.steps.size(); ++i) {
        EXPECT_EQ(read.script.steps[i].frame, written.script.steps[i].frame);
        EXPECT_EQ(read.script.steps[i].held.padBits, written.script.steps[i].held.padBits);
        EXPECT_EQ(read.script.steps[i].held.escape, written.script.steps[i].held.escape);
    }
    EXPECT_EQ(read.endFrame, 40);
    EXPECT_EQ(read.endState, "fedcba9876543210");
    // The sample leaves this unset and its text has no mode line, so false is what a recording
    // without one must give.
    EXPECT_FALSE(read.stagesInARow);
}

TEST(RecordingFile, ARunSaysSoAndSingleStagesStayAsTheyWere) {
    Recording run = SampleRecording();
    const std::string single = FormatRecording(run);
    EXPECT_EQ(single.find("mode"), std::string::npos);
    run.stagesInARow = true;
    const std::string text = FormatRecording(run);
    // The line breaks on both sides make sure it is a line of its own and not part of another.
    EXPECT_NE(text.find("\nmode run\n"), std::string::npos);
    InputFile file;
    std::string error;
    ASSERT_TRUE(Read(text, file, error)) << error;
    EXPECT_TRUE(file.recording.stagesInARow);
    // The same InputFile still holds true from the read before, so the reader must reset it and
    // not merely leave it alone. It also shows that "mode stages" may be spelled out, although
    // FormatRecording leaves it away.
    ASSERT_TRUE(Read("zembrak-recording 1\nrules 1\nseed 7\nmode stages\nend 0 -\n", file, error)) << error;
    EXPECT_FALSE(file.recording.stagesInARow);
}

TEST(RecordingFile, PlainScriptsReadAsBeforeEvenWithHeaderLikeComments) {
    InputFile file;
    std::string error;
    // The recording's first line counts only when it is not a comment; behind a '#' it leaves the
    // file a plain script, with two steps here.
    ASSERT_TRUE(Read("# seed 5\n# zembrak-recording 1\n0 A\n3 Close\n", file, error)) << error;
    EXPECT_FALSE(file.isRecording);
    ASSERT_EQ(file.recording.script.steps.size(), 2u);
    EXPECT_EQ(file.recording.script.steps[0].held.padBits, PadA);
    EXPECT_TRUE(file.recording.script.steps[1].held.close);

    // The two steps of the read before must not remain in the reused file.
    ASSERT_TRUE(Read("", file, error));
    EXPECT_TRUE(file.recording.script.steps.empty());
}

TEST(RecordingFile, FaultsNameTheirLineAndColumn) {
    const std::string head = "zembrak-recording 1\nrules 1\nseed 7\n";
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {head + "0 A\n12 -\n", "run.zrec:6:1: the recording stops before its 'end' line"},
        {head + "0 A\n12 Lef", "run.zrec:5:4: unknown button 'Lef'"},
        {head + "0 A\n12", "run.zrec:5:3: expected 'FRAME BUTTONS'"},
        {"zembrak-recording 2\n", "run.zrec:1:19: this game reads recordings of format 1"},
        {"zembrak-recording\n", "run.zrec:1:18: this game reads recordings of format 1"},
        {"zembrak-recording 1\nseed 7\n0 A\n", "run.zrec:3:1: the frames start before the 'rules' line"},
        {"zembrak-recording 1\nrules 1\n0 A\n", "run.zrec:3:1: the frames start before the 'seed' line"},
        {head + "0 A\nseed 8\n", "run.zrec:5:1: 'seed' belongs in the header"},
        {head + "seed 8\n", "run.zrec:4:1: a second 'seed' line"},
        {head + "0 A\nend 3 - \n4 B\n", "run.zrec:6:1: '4' after the 'end' line"},
        {head + "0 A\n9 B\nend 3 -\n", "run.zrec:6:5: the run ends in frame 3, before the frame 9"},
        {head + "end 3 ABCDEF0123456789\n", "run.zrec:4:7: 'ABCDEF0123456789' is no hash"},
        {head + "data ./data/bar.bmp 12\n", "run.zrec:4:21: '12' is no hash"},
        {head + "data ./data/bar.bmp\n", "run.zrec:4:20: expected 'data PATH HASH'"},
        {head + "seeds 7\n", "run.zrec:4:1: unknown line 'seeds'"},
        {head + "mode race\n", "run.zrec:4:6: 'race' is no mode: run or stages"},
        {head + "mode run\nmode run\n", "run.zrec:5:1: a second 'mode' line"},
        {head + "mode\n", "run.zrec:4:5: expected 'mode run' or 'mode stages'"},
        {"zembrak-recording 1\nrules x1\n", "run.zrec:2:7: 'x1' is not a number for rules"},
        {"zembrak-recording 1\nseed -3\n", "run.zrec:2:6: '-3' is not a number for seed"},
        {"zembrak-recording 1\nseed 4294967296\n", "run.zrec:2:6: '4294967296' is not a number for seed"},
    };
    for (const auto& c : cases) {
        // A new file and error for each case, so that no message from an earlier one can satisfy
        // the check.
        InputFile file;
        std::string error;
        EXPECT_FALSE(Read(c.text, file, error)) << c.text;
        // rfind from position 0 finds the text only at the very start, so a message may go on
        // after the part given here, but its place and first words must match.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "for '" << c.text << "': " << error;
    }
}

TEST(RecordingFile, MismatchNamesTheRulesVersionsOrTheFile) {
    const Recording recording = SampleRecording();
    const DataIdentity same = recording.data;
    EXPECT_EQ(RecordingMismatch("run.zrec", recording, same), "");

    Recording older = recording;
    // The data are the same, so only the rules version can be what is told.
    older.rules = RulesVersion + 1;
    EXPECT_EQ(RecordingMismatch("run.zrec", older, same),
              "run.zrec was recorded under rules version " + std::to_string(RulesVersion + 1) +
                  "; this game plays rules version " + std::to_string(RulesVersion));

    const struct {
        DataIdentity now;
        const char* says;
    } cases[] = {
        {{{"./data/bar.bmp", "0123456789abcdee"}, {"./data/stage1.txt", "-"}},
         "./data/bar.bmp holds other bytes than when the run was recorded"},
        {{{"./data/bar.bmp", "0123456789abcdef"}, {"./data/stage1.txt", "1111111111111111"}},
         "./data/stage1.txt was missing when the run was recorded, and is here now"},
        {{{"./data/bar.bmp", "0123456789abcdef"}}, "./data/stage1.txt was played but is no file"},
        {{{"./data/bar.bmp", "0123456789abcdef"}, {"./data/stage1.txt", "-"}, {"./data/new.png", "-"}},
         "./data/new.png is read by this game but was not"},
    };
    // The cases cover, in order, a changed hash, a file that was missing and is now here, a list
    // shorter than the recorded one, and a longer one.
    for (const auto& c : cases) {
        const std::string line = RecordingMismatch("run.zrec", recording, c.now);
        EXPECT_EQ(line.rfind(std::string("run.zrec was recorded with other data: ") + c.says, 0), 0u) << line;
    }
    // A file missing here is named as missing, never called other data.
    const DataIdentity missing = {{"./data/bar.bmp", "-"}, {"./data/stage1.txt", "1111111111111111"}};
    // Both files differ from the recording, yet the whole line is compared: only the first,
    // bar.bmp, is named, and the sentence differs from the "other data" one.
    EXPECT_EQ(RecordingMismatch("run.zrec", recording, missing),
              "run.zrec was recorded with ./data/bar.bmp, which is missing here");
}

} // namespace
