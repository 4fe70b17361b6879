// The own set's rows: its name, its eight places and the row that makes it.
#include "app/overlay/OwnSetPanel.h"

#include <cstdlib>
#include <filesystem>

#include "app/OwnSet.h"
#include "app/overlay/MakeStagePanel.h"
#include "app/overlay/Words.h"
#include "platform/OverlayKeys.h"
#include "stageset/SetFolders.h"

namespace {

// A form that makes a stage set from files in the player's stages folder. Typed characters edit
// the name, a step changes which file stands in a place, and choosing the last row passes the name
// and the eight paths to MakeOwnSet. `slot_` holds indices into `files_`, set by the constructor
// and moved by Step. Rows, Step and Choose rely on the same row numbers, so a change to the order
// of rows must be made in all of them.
constexpr Words Title{"Put your stages in a set", "作ったステージをセットに"};
constexpr Words SetName{"Set name:", "セット名："};
constexpr Words TypeName{"(type its name)", "（名前を入力）"};
constexpr Words Places{"Its eight stages", "8つのステージ"};
constexpr Words Place{"Stage ", "ステージ"};
constexpr Words MakeIt{"Make the set", "セットを作る"};
constexpr Words Help{"Type a name  ↑↓ choose  ←→ change  Enter make  Esc back",
                     "名前を入力　↑↓ 選択　←→ 変更　Enter 作成　Esc 戻る"};
constexpr Words Made{"Set made: choose it in Stage set", "セットを作りました：ステージセットで選べます"};
constexpr Words NeedsName{"Type the set's name first", "先にセット名を入力してください"};
constexpr std::size_t LongestName = 40;

// Rows: the name (0), the places' heading (1), the eight places (2 to 9), the row that makes the set (10).
constexpr int FirstPlace = 2;
constexpr int MakeRow = FirstPlace + StageCount;

} // namespace

OwnSetPanel::OwnSetPanel(std::string folder, std::vector<std::string> files)
    : folder_(std::move(folder)), files_(std::move(files)) {
    // The files in order, round again when there are fewer than eight.
    for (int place = 0; place < StageCount; ++place) {
        // Three files give the places 0, 1, 2, 0, 1, 2, 0, 1. An empty list is tested first, as %
        // by its size would divide by zero.
        slot_[place] = files_.empty() ? 0 : place % static_cast<int>(files_.size());
    }
}

std::vector<PanelRow> OwnSetPanel::Rows(const PanelHost& host) const {
    const std::string& language = host.Language();
    std::vector<PanelRow> rows;
    rows.push_back({SetName.In(language), name_.empty() ? TypeName.In(language) : name_});
    rows.push_back({Places.In(language), "", true});
    for (int place = 0; place < StageCount; ++place) {
        rows.push_back({Place.In(language) + std::to_string(place + 1),
                        files_.empty() ? "" : "← " + files_[static_cast<std::size_t>(slot_[place])] + " →"});
    }
    rows.push_back({MakeIt.In(language), ""});
    return rows;
}

void OwnSetPanel::Step(PanelHost&, int row, int direction) {
    const int count = static_cast<int>(files_.size());
    // Leaves the name, heading and last row alone, and keeps `count` from being 0 in the % below.
    if (row >= FirstPlace && row < MakeRow && count > 0) {
        int& slot = slot_[row - FirstPlace];
        slot = (slot + (direction < 0 ? count - 1 : 1)) % count;
    }
}

void OwnSetPanel::Choose(PanelHost& host, int row) {
    if (row != MakeRow) {
        if (row >= FirstPlace && row < MakeRow) {
            Step(host, row, 1);
        }
        return;
    }
    if (name_.empty()) {
        host.Notice(NeedsName.In(host.Language()));
        return;
    }
    std::string stages[StageCount];
    for (int place = 0; place < StageCount; ++place) {
        stages[place] =
            (std::filesystem::path(folder_) / files_[static_cast<std::size_t>(slot_[place])]).string();
    }
    std::string error;
    // On failure the panel stays open with its name and places as they were, so the player can
    // change something and try again.
    if (!MakeOwnSet(PlayerSetsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")), name_, stages,
                    error)) {
        host.Notice(error);
        return;
    }
    host.Notice(Made.In(host.Language()));
    closed_ = true;
}

bool OwnSetPanel::TakeEvent(const OverlayEvent& event, PanelHost& host) {
    if (event.kind == OverlayEvent::KeyDown && !(event.modifiers & (OverlayCtrl | OverlayAlt))) {
        // With the name already empty, Backspace is not taken here and goes on to the list.
        if (event.key == OverlayKeyBackspace && !name_.empty()) {
            name_.pop_back();
            return true;
        }
        // Letters go to the name, even those the player has on the game's buttons.
        const char c =
            MakeStagePanel::NameCharacter(OverlayKeyName(event.key), (event.modifiers & OverlayShift) != 0);
        // A character is used up even when the name is full; passed on, it could act as one of the
        // game's buttons.
        if (c != 0) {
            if (name_.size() < LongestName) {
                name_ += c;
            }
            return true;
        }
    }
    return ListPanel::TakeEvent(event, host);
}

void OwnSetPanel::Draw(const PanelHost& host) const {
    const std::string& language = host.Language();
    list_.Draw(Title.In(language), Rows(host), Help.In(language));
}
