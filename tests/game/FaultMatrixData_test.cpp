// Each of the shipped data files in turn missing, empty or broken, in whole headless runs with the sound
// mixed: the game plays on without it to a game over or a clear, naming the file once; only a stage file
// ends the run, with status -1 and one line.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "game/StageTable.h"
#include "replay/Replay.h"

namespace {

namespace fs = std::filesystem;

const fs::path ShippedData = fs::path(ZEMBRAK_SOURCE_DIR) / "data";

std::vector<std::string> ShippedFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(ShippedData)) {
        // The English pictures in en/ are read only when English is asked for, never by default.
        if (!entry.is_regular_file()) {
            continue;
        }
        // The jingle of a run's ending is the window's, played over the game, never by the game itself.
        if (entry.path().filename() == "ending.mid") {
            continue;
        }
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// The stage whose file or tune `name` is, or 0.
int StageOf(const std::string& name) {
    for (int i = 0; i < StageCount; ++i) {
        if (fs::path(StageTable[i].file).filename() == name ||
            fs::path(StageTable[i].tune).filename() == name) {
            return i + 1;
        }
    }
    return 0;
}

// From the title to stage `stage`, then, unless the stage is cleared at once, a pause opened and closed
// and the ball dropped until no spare is left. Returns the frame count the run needs.
int WriteInput(const fs::path& path, int stage, bool clearedAtOnce) {
    std::ofstream out(path);
    int frame = 0;
    const auto press = [&](const char* button) {
        out << frame << ' ' << button << '\n' << frame + 1 << " -\n";
        frame += 2;
    };
    press("A");
    for (int i = 1; i < stage; ++i) {
        press("Down");
    }
    press("A");
    if (clearedAtOnce) {
        return frame + 60;
    }
    frame += 10;
    press("B");
    frame += 10;
    press("A"); // the pause menu's first entry: back to the stage
    // A lost ball comes back after 120 frames; a shot may take one meanwhile, so one drop more than needed.
    for (int drop = 0; drop < 4; ++drop) {
        frame += 140;
        press("L");
    }
    return frame + 60;
}

enum class Damage { Missing, Empty, Broken };

struct MatrixRun {
    int status;
    std::string errors;
    std::string lastState;
};

MatrixRun RunWith(const std::string& name, Damage damage) {
    const fs::path root = fs::temp_directory_path() / ("zembrak-matrix-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(ShippedData, root / "data", fs::copy_options::recursive);
    const fs::path file = root / "data" / name;
    const std::string bytes = ReadAll(file);
    if (damage == Damage::Missing) {
        fs::remove(file);
    } else {
        // Broken: the first half, as a copy cut short would leave it.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << (damage == Damage::Empty ? std::string() : bytes.substr(0, bytes.size() / 2));
    }
    // The clear jingle and picture need a stage cleared: stage 1 without blocks is, in its first frame.
    const bool clearRun = name == fs::path(ClearTune).filename() || name == "clear.png";
    if (clearRun) {
        std::string empty;
        for (int row = 0; row < 15; ++row) {
            empty += std::string(26, '0') + "\r\n";
        }
        std::ofstream(root / "data" / "stage1.txt", std::ios::binary | std::ios::trunc) << empty;
    }
    const int stage = std::max(1, StageOf(name));
    ReplayOptions options;
    options.root = root.string();
    options.inputPath = (root / "input.txt").string();
    options.frames = WriteInput(options.inputPath, stage, clearRun);
    options.dumpPath = (root / "dump.jsonl").string();
    options.audioPath = (root / "sound.wav").string(); // so that the tunes are rendered, not skipped

    ::testing::internal::CaptureStderr();
    MatrixRun run;
    run.status = RunReplay(options);
    run.errors = ::testing::internal::GetCapturedStderr();
    const std::vector<std::string> states = Lines(ReadAll(options.dumpPath));
    run.lastState = states.empty() ? std::string() : states.back();
    fs::remove_all(root);
    return run;
}

class FaultMatrix : public ::testing::TestWithParam<std::string> {};

TEST_P(FaultMatrix, TheGamePlaysOnWithoutTheFileOrAStageEndsIt) {
    const std::string& name = GetParam();
    const bool stageFile = name.rfind("stage", 0) == 0;
    for (const Damage damage : {Damage::Missing, Damage::Empty, Damage::Broken}) {
        SCOPED_TRACE(damage == Damage::Missing ? "missing" : damage == Damage::Empty ? "empty" : "broken");
        const MatrixRun run = RunWith(name, damage);
        const std::vector<std::string> lines = Lines(run.errors);
        const auto naming = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(name) != std::string::npos;
        });
        EXPECT_EQ(naming, 1) << run.errors;
        if (stageFile) {
            EXPECT_EQ(run.status, -1);
            EXPECT_EQ(lines.size(), 1u) << run.errors;
        } else {
            EXPECT_EQ(run.status, 0) << run.errors;
            const bool cleared = name == fs::path(ClearTune).filename() || name == "clear.png";
            const std::string overlay = cleared ? "\"Overlay\":2" : "\"Overlay\":1";
            EXPECT_NE(run.lastState.find(overlay), std::string::npos) << "not at the end of the stage";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedData, FaultMatrix, ::testing::ValuesIn(ShippedFiles()), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

} // namespace
