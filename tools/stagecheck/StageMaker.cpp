// Each candidate is written to a private scratch file and played there, exactly as a stage file on disk.
#include "stagecheck/StageMaker.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "stagecheck/PlayCheck.h"
#include "stageset/StageGenerator.h"
#include "stageset/StageLayout.h"

namespace {

// A scratch stage file that is gone when the maker is done with it.
class ScratchStage {
  public:
    // mkstemp fills in the X's within path_ itself and creates the file, so the name is unique to
    // this maker. The descriptor is closed at once because Write opens the file again by its path.
    // An empty path_ marks failure.
    ScratchStage() {
        const char* tmp = getenv("TMPDIR");
        path_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/zembrak-stage-XXXXXX";
        const int fd = mkstemp(path_.data());
        if (fd < 0) {
            path_.clear();
        } else {
            close(fd);
        }
    }
    ~ScratchStage() {
        if (!path_.empty()) {
            unlink(path_.c_str());
        }
    }
    // A copy would hold the same path, and the first of the two destroyed would delete the file
    // under the other.
    ScratchStage(const ScratchStage&) = delete;
    ScratchStage& operator=(const ScratchStage&) = delete;

    const std::string& Path() const { return path_; }
    // Opening with "wb" empties the file, so nothing of a longer earlier candidate remains. fclose
    // comes first in the test: it runs even after a short write, and it reports errors that show
    // up only when the buffer is flushed.
    bool Write(const std::string& text) const {
        FILE* file = std::fopen(path_.c_str(), "wb");
        if (!file) {
            return false;
        }
        const bool whole = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        return std::fclose(file) == 0 && whole;
    }

  private:
    std::string path_;
};

// Far past the band, a play is stopped: it would be thrown away anyway.
int BudgetFor(const DifficultyBand& band) {
    // AfterFrame stops once frames reach the budget. With a band up to 5000, a clear at 5000 still
    // counts and an uncleared play ends at 5001.
    return band.mostFrames + 1;
}

} // namespace

DifficultyBand BandOf(int difficulty) {
    constexpr DifficultyBand Bands[] = {
        {1500, 5000}, {2500, 7000}, {3500, 9000}, {4500, 11000}, {5500, 14000},
    };
    // A difficulty outside the range takes the band of the nearest end. The table needs one row
    // for each step from LowestDifficulty to HighestDifficulty.
    return Bands[std::clamp(difficulty, LowestDifficulty, HighestDifficulty) - LowestDifficulty];
}

MadeStage MakeCheckedStage(std::uint64_t seed, int difficulty, const std::string& dataFolder, int attempts) {
    MadeStage made;
    ScratchStage scratch;
    if (scratch.Path().empty()) {
        made.problem = "cannot make a scratch file for the candidates: " + std::string(std::strerror(errno));
        return made;
    }
    const DifficultyBand band = BandOf(difficulty);
    for (int k = 0; k < attempts; ++k) {
        const std::uint64_t candidate = seed + static_cast<std::uint64_t>(k);
        ++made.candidates;
        int grid[GridColumns][GridRows];
        GenerateStage(candidate, difficulty, grid);
        const StageLayout layout = AnalyseStage(grid);
        // The layout is tested before any play, since it costs far less than three games.
        // Candidates dropped here still count in made.candidates and use up an attempt.
        if (layout.breakable == 0 || !layout.walledIn.empty()) {
            continue;
        }
        if (!scratch.Write(StageText(grid))) {
            made.problem = "cannot write the scratch file " + scratch.Path();
            return made;
        }
        bool kept = true;
        for (int s = 0; s < CheckSeeds && kept; ++s) {
            const PlayResult r =
                PlayStage(scratch.Path(), dataFolder, static_cast<std::uint32_t>(s + 1), BudgetFor(band));
            // A problem lies with the run, not with the candidate, so the whole search ends
            // instead of moving on to the next seed.
            if (!r.problem.empty()) {
                made.problem = r.problem;
                return made;
            }
            kept = r.cleared && r.frames >= band.fewestFrames && r.frames <= band.mostFrames;
            // Overwritten by each candidate played, so these times describe a single stage only
            // when made.made is true.
            made.frames[s] = r.frames;
            made.ballsLost[s] = r.ballsLost;
        }
        if (kept) {
            made.made = true;
            made.seed = candidate;
            std::memcpy(made.grid, grid, sizeof grid);
            return made;
        }
    }
    // All attempts used up: made stays false and problem stays empty, which tells this end apart
    // from a run that could not be made.
    return made;
}
