// Listing the runs there are to race, and racing the one chosen.
#include "app/overlay/RacePanel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/LastRun.h"
#include "app/RunWatcher.h"
#include "app/overlay/Words.h"
#include "stageset/SetFolders.h"

namespace fs = std::filesystem;

namespace {

// Reads the last run and the races folder once, in the constructor, and lists them from then on
// without looking at the disk again. Rows lays the entries out in a fixed order, and Choose turns
// a row number back into a file by the same layout, so the two must change together, along with
// the cursor's starting row. A chosen recording is loaded first as a check; only one that passes
// reaches the host, which starts the game again.
constexpr Words Title{"Race a run", "走りと競走"};
constexpr Words LastRun{"Your last run", "前回の走り"};
constexpr Words Runs{"Runs in the races folder", "競走フォルダの走り"};
constexpr Words PutThere{"Put recordings (.zrec) in ", "記録（.zrec）の置き場所："};
constexpr Words NoFolder{"No races folder: neither XDG_DATA_HOME nor HOME is set",
                         "競走フォルダがありません（XDG_DATA_HOME も HOME もなし）"};
constexpr Words Help{"↑↓ choose   Enter race   Esc back", "↑↓ 選択　Enter 競走　Esc 戻る"};
constexpr Words CannotRace{"This run cannot be raced here (see the terminal)",
                           "この走りとはここでは競走できません（端末を参照）"};

} // namespace

std::string RacesFolder(const char* xdgDataHome, const char* home) {
    // An unknown data folder stays empty, as adding the suffix would give "/races" at the root of
    // the disk.
    const std::string data = PlayerDataFolder(xdgDataHome, home);
    return data.empty() ? data : data + "/races";
}

RacePanel::RacePanel() {
    const char* home = std::getenv("HOME");
    folder_ = RacesFolder(std::getenv("XDG_DATA_HOME"), home);
    std::error_code ec;
    const std::string last = LastRunPath(std::getenv("XDG_STATE_HOME"), home);
    if (!last.empty() && fs::is_regular_file(last, ec)) {
        lastRun_ = last;
    }
    // A folder that is missing or cannot be opened sets ec and the list stays empty; an error on
    // the way ends the loop with the files found so far.
    for (fs::directory_iterator it(folder_, ec), end; !folder_.empty() && !ec && it != end;
         it.increment(ec)) {
        // Kept apart from ec, so that one entry whose type cannot be read is skipped without
        // ending the listing.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && it->path().extension() == ".zrec") {
            files_.push_back(it->path().filename().string());
        }
    }
    // A directory is read in no particular order.
    std::sort(files_.begin(), files_.end());
    // On the first run there is: the last, else the folder's first, past its heading and note.
    list_.SetCursor(!lastRun_.empty() || files_.empty() ? 0 : 2);
}

std::vector<PanelRow> RacePanel::Rows(const PanelHost& host) const {
    const std::string& language = host.Language();
    std::vector<PanelRow> rows;
    if (!lastRun_.empty()) {
        rows.push_back({LastRun.In(language), ""});
    }
    rows.push_back({Runs.In(language), "", true});
    // The note is there even with no files or no folder, which keeps the folder's runs two rows
    // after the heading's place.
    PanelRow where{folder_.empty() ? NoFolder.In(language) : PutThere.In(language) + folder_, ""};
    where.note = true;
    rows.push_back(where);
    for (const std::string& file : files_) {
        rows.push_back({file, ""});
    }
    return rows;
}

void RacePanel::Choose(PanelHost& host, int row) {
    // With a last run, row 0 is that run, 1 the heading, 2 the note and 3 the first file, so row 4
    // is files_[1]; without one, files_[1] is row 3.
    const int first = lastRun_.empty() ? 2 : 3; // the heading and the note before the folder's runs
    std::string path;
    if (!lastRun_.empty() && row == 0) {
        path = lastRun_;
    } else if (row >= first && row - first < static_cast<int>(files_.size())) {
        path = folder_ + "/" + files_[static_cast<std::size_t>(row - first)];
    } else {
        return;
    }
    if (host.Race().watching) {
        return;
    }
    Recording recording;
    std::string error;
    // The recording is loaded for the check and for its mode; the host gets the path, not what was
    // loaded.
    if (!LoadPlayableRecording(path, recording, error)) {
        std::fprintf(stderr, "zembrak: %s\n", error.c_str());
        host.Notice(CannotRace.In(host.Language()));
        return;
    }
    host.RaceRun(path, "", recording.stagesInARow);
}

void RacePanel::Draw(const PanelHost& host) const {
    list_.Draw(Title.In(host.Language()), Rows(host), Help.In(host.Language()));
}
