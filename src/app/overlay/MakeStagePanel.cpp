// Naming a stage and finding the player's stage files.
#include "app/overlay/MakeStagePanel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/overlay/OwnSetPanel.h"
#include "app/overlay/Words.h"
#include "game/StageFile.h"
#include "platform/OverlayKeys.h"

namespace fs = std::filesystem;

namespace {

constexpr Words Title{"Make a stage", "ステージを作る"};
constexpr Words NewStage{"New stage:", "新しいステージ："};
constexpr Words Existing{"Your stages", "作ったステージ"};
constexpr Words TypeName{"(type its name)", "（名前を入力）"};
constexpr Words Help{"Type a name  ↑↓ choose  Enter edit  → play  Esc back",
                     "名前を入力　↑↓ 選択　Enter 編集　→ プレイ　Esc 戻る"};
constexpr Words PutInSet{"Put your stages in a set…", "作ったステージをセットに…"};
constexpr Words CannotPlay{"This stage cannot be played (see the terminal)",
                           "このステージは遊べません（端末を参照）"};
constexpr Words NoFolder{"No folder for your stages: neither XDG_DATA_HOME nor HOME is set",
                         "ステージの保存先がありません（XDG_DATA_HOME も HOME もなし）"};
// Counted without the ".txt". NameCharacter gives one-byte characters, so the size of the name is
// also its number of letters, and Backspace can drop one byte.
constexpr std::size_t LongestName = 40;

} // namespace

// Lists the folder once, without its subfolders; a file added while the panel is open does not
// show. The error_code forms keep a missing or unreadable folder from throwing: the list then just
// ends where the error came.
MakeStagePanel::MakeStagePanel(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !folder_.empty() && !ec && it != end;
         it.increment(ec)) {
        // Kept apart from `ec`, so an entry whose type cannot be read is skipped and does not end
        // the loop.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && it->path().extension() == ".txt") {
            files_.push_back(it->path().filename().string());
        }
    }
    // A directory is read in no fixed order. Sorting here, once, also keeps the row numbers steady
    // for Choose and Step.
    std::sort(files_.begin(), files_.end());
}

// Returns 0 for a key that adds nothing to a name. Names longer than one byte, such as "F5", are
// turned away first, so what is left is a letter, a digit or the minus, which Shift makes an
// underscore.
char MakeStagePanel::NameCharacter(const char* keyName, bool shift) {
    if (keyName == nullptr || std::strlen(keyName) != 1) {
        return 0;
    }
    // isalpha and its kin are undefined for negative values, which a plain char can hold.
    const unsigned char c = static_cast<unsigned char>(keyName[0]);
    if (std::isalpha(c)) {
        return static_cast<char>(shift ? std::toupper(c) : std::tolower(c));
    }
    if (std::isdigit(c)) {
        return static_cast<char>(c);
    }
    if (c == '-') {
        return shift ? '_' : '-';
    }
    return 0;
}

// Choose and Step rely on this order: row 0 is the name, row 1 the heading, the files start at row
// 2 and the set entry follows them. With three files they are rows 2 to 4 and the set entry is 5.
// With none, row 0 is the whole list.
std::vector<PanelRow> MakeStagePanel::Rows(const PanelHost& host) const {
    const std::string& language = host.Language();
    std::vector<PanelRow> rows;
    rows.push_back({NewStage.In(language), name_.empty() ? TypeName.In(language) : name_ + ".txt"});
    if (!files_.empty()) {
        rows.push_back({Existing.In(language), "", true});
        for (const std::string& file : files_) {
            rows.push_back({file, ""});
        }
        rows.push_back({PutInSet.In(language), ""});
    }
    return rows;
}

void MakeStagePanel::Choose(PanelHost& host, int row) {
    if (folder_.empty()) {
        host.Notice(NoFolder.In(host.Language()));
        return;
    }
    std::string file;
    if (row == 0) {
        // Enter on an empty name does nothing; otherwise the file would be called just ".txt".
        if (name_.empty()) {
            return;
        }
        // Typing the name of a listed file without its ending gives the same path as choosing that
        // file.
        file = name_ + ".txt";
    } else if (row >= 2 && row - 2 < static_cast<int>(files_.size())) {
        file = files_[static_cast<std::size_t>(row - 2)];
    } else {
        // With no files the set entry is not in the list, yet the sum would still give row 2, so
        // the second test is needed.
        if (row == 2 + static_cast<int>(files_.size()) && !files_.empty()) {
            host.Open(std::make_unique<OwnSetPanel>(folder_, files_));
        }
        return;
    }
    closed_ = true;
    host.EditStage((fs::path(folder_) / file).string());
}

// Right plays a file; Left, the name's row, the heading and the set entry do nothing.
void MakeStagePanel::Step(PanelHost& host, int row, int direction) {
    if (direction < 0 || row < 2 || row - 2 >= static_cast<int>(files_.size())) {
        return;
    }
    // Played for real: the game starts again with it as its first stage, recorded and with its records.
    const std::string path = (fs::path(folder_) / files_[static_cast<std::size_t>(row - 2)]).string();
    // The grid and the text are thrown away. The file is read here to learn whether it can be
    // played before the game is started again with it.
    int grid[GridColumns][GridRows];
    std::vector<unsigned char> text;
    std::string message;
    if (!ReadStageGrid(path.c_str(), grid, text, message)) {
        std::fprintf(stderr, "zembrak: %s\n", message.c_str());
        host.Notice(CannotPlay.In(host.Language()));
        return;
    }
    // While a race is being watched the stage is not started. A file that cannot be read has
    // already been reported by then.
    if (!host.Race().watching) {
        host.PlayStage(path);
    }
}

bool MakeStagePanel::TakeEvent(const OverlayEvent& event, PanelHost& host) {
    // Keys held with Ctrl or Alt are not typing and go on to the list.
    if (event.kind == OverlayEvent::KeyDown && !(event.modifiers & (OverlayCtrl | OverlayAlt))) {
        // With the name already empty, Backspace falls through to the list's own handling, where
        // it goes back.
        if (event.key == OverlayKeyBackspace && !name_.empty()) {
            name_.pop_back();
            // Typing brings the cursor back to the name's row, so the next Enter opens the typed
            // name and not a file chosen before.
            list_.SetCursor(0);
            return true;
        }
        // Letters go to the name, even those the player has on the game's buttons.
        const char c = NameCharacter(OverlayKeyName(event.key), (event.modifiers & OverlayShift) != 0);
        // A key that could be typed is taken even when the name is full. Passed on, M or the minus
        // would reach the window's own keys in the middle of a name.
        if (c != 0) {
            if (name_.size() < LongestName) {
                name_ += c;
            }
            list_.SetCursor(0);
            return true;
        }
    }
    return ListPanel::TakeEvent(event, host);
}

// The rows are built anew at each drawing, so a typed letter or a change of language shows at
// once.
void MakeStagePanel::Draw(const PanelHost& host) const {
    const std::string& language = host.Language();
    list_.Draw(Title.In(language), Rows(host), Help.In(language));
}
