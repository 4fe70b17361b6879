// Listing the sets and playing the one chosen.
#include "app/overlay/StageSetsPanel.h"

#include <filesystem>

#include "app/LinkSharing.h"
#include "app/OwnStage.h"
#include "app/StageNames.h"
#include "app/overlay/Words.h"
#include "game/StageTable.h"
#include "platform/DataFiles.h"
#include "platform/OverlayKeys.h"

namespace fs = std::filesystem;

namespace {

// Shows the game's own stages and the stage sets as one list, and switches the game between them.
// Row 0 is the game's own, row 1 a caption and the sets start at row 2, so a row becomes a set by
// taking 2 away. A null SetChoice stands for the game's own stages. Choosing a row and stepping
// with StepStageSet both end in PlaySet, which switches the data files and then hands the host the
// new settings. The set being played is not stored here but worked out from where the second
// stage's file is found.
constexpr Words Title{"Stages", "ステージ"};
constexpr Words OwnStages{"The game's own", "ゲーム本来"};
constexpr Words Sets{"Stage sets", "ステージセット"};
constexpr Words Playing{"playing", "プレイ中"};
constexpr Words Refused{"refused", "読めません"};
constexpr Words NoSets{"No set installed or in your sets folder", "セットがありません"};
constexpr Words Recorded{"The stages cannot change while this run is recorded",
                         "記録中はステージを変えられません"};
constexpr Words Help{"↑↓ choose   Enter play this set   Esc back",
                     "↑↓ 選択　Enter このセットで遊ぶ　Esc 戻る"};
constexpr Words HelpSharing{"↑↓ choose   Enter play this set   S share   Esc back",
                            "↑↓ 選択　Enter このセットで遊ぶ　S 共有　Esc 戻る"};
constexpr Words Shared{"The link to this set is under the game", "このセットのリンクはゲームの下にあります"};
constexpr Words OwnNeedNoLink{"The game's own stages need no link",
                              "ゲーム本来のステージにリンクは要りません"};

// The folder the game now reads its second stage from: a set's, or empty for the game's own.
std::string PlayedFolder() {
    // A path equal to the table's own name means that no set stands in for it. Otherwise the
    // file's parent is the folder: /sets/a/two.dat gives /sets/a.
    const std::string now = DataFilePath(StageTable[1].file);
    return now == StageTable[1].file ? "" : fs::path(now).parent_path().lexically_normal().string();
}

bool IsPlayed(const SetChoice& choice) {
    // Only the text of the paths is compared, after "." and ".." are folded away; links are not
    // resolved.
    return choice.refusal.empty() &&
           fs::path(choice.set.folder).lexically_normal().string() == PlayedFolder();
}

std::string Label(const SetChoice& choice) {
    if (!choice.refusal.empty()) {
        return choice.name;
    }
    return choice.set.author.empty() ? choice.set.title : choice.set.title + " (" + choice.set.author + ")";
}

} // namespace

std::string PlayedSetTitle(const std::string& language) {
    const std::string folder = PlayedFolder();
    if (folder.empty()) {
        return OwnStages.In(language);
    }
    StageSet set;
    std::string message;
    // The title is read from the folder anew; if the set no longer reads, the folder's last name
    // serves, so /sets/a shows as "a".
    return ReadStageSet(folder, set, message) ? set.title : fs::path(folder).filename().string();
}

// The sets are listed once, here, so rows and indexes into sets_ agree for as long as the panel
// lives.
StageSetsPanel::StageSetsPanel() : sets_(ListStageSets(StageSetPlaces())) {
    // The cursor starts on the set being played.
    int row = 0;
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        if (IsPlayed(sets_[i])) {
            // The third set, i = 2, sits on row 4. With no match the cursor stays on row 0, the
            // game's own stages.
            row = static_cast<int>(i) + 2;
        }
    }
    list_.SetCursor(row);
}

std::vector<PanelRow> StageSetsPanel::Rows(const PanelHost& host) const {
    const std::string& language = host.Language();
    std::vector<PanelRow> rows;
    // The order of rows built here must match the row arithmetic in the constructor, Choose and
    // Share.
    rows.push_back({OwnStages.In(language), PlayedFolder().empty() ? Playing.In(language) : ""});
    rows.push_back({Sets.In(language), "", true});
    for (const SetChoice& choice : sets_) {
        const char* value = !choice.refusal.empty() ? Refused.In(language)
                            : IsPlayed(choice)      ? Playing.In(language)
                                                    : "";
        rows.push_back({Label(choice), value});
    }
    if (sets_.empty()) {
        // This note takes row 2, but Choose ignores it: 2 - 2 = 0 is not below a size of 0.
        PanelRow none{NoSets.In(language), ""};
        none.note = true;
        rows.push_back(none);
    }
    return rows;
}

void StageSetsPanel::Choose(PanelHost& host, int row) {
    const SetChoice* choice = row >= 2 && row - 2 < static_cast<int>(sets_.size())
                                  ? &sets_[static_cast<std::size_t>(row - 2)]
                                  : nullptr;
    // Null alone is ambiguous: on row 0 it means the game's own stages, on any other row that
    // there is nothing to play.
    if (row != 0 && choice == nullptr) {
        return;
    }
    if (choice != nullptr && !choice->refusal.empty()) {
        host.Notice(choice->refusal);
        return;
    }
    PlaySet(host, choice);
}

void StageSetsPanel::Share(PanelHost& host, int row) {
    const SetChoice* choice = row >= 2 && row - 2 < static_cast<int>(sets_.size())
                                  ? &sets_[static_cast<std::size_t>(row - 2)]
                                  : nullptr;
    std::string error;
    if (choice == nullptr) {
        host.Notice(OwnNeedNoLink.In(host.Language()));
    } else if (!choice->refusal.empty()) {
        host.Notice(choice->refusal);
    } else if (ShareSetLink(choice->set.folder, error)) {
        host.Notice(Shared.In(host.Language()));
    } else {
        host.Notice(error);
    }
}

bool StageSetsPanel::TakeEvent(const OverlayEvent& event, PanelHost& host) {
    // Holding S down shares once, as repeats are passed on. Where links are not shared, S goes to
    // the list like other keys.
    if (event.kind == OverlayEvent::KeyDown && event.key == OverlayKeyS && !event.repeat && SharesLinks()) {
        Share(host, list_.Cursor());
        return true;
    }
    return ListPanel::TakeEvent(event, host);
}

void StepStageSet(PanelHost& host, int step) {
    // The game's own stages, then each set that reads, wrapping at either end.
    const std::vector<SetChoice> all = ListStageSets(StageSetPlaces());
    std::vector<const SetChoice*> choices = {nullptr};
    // Stays 0, the game's own stages, when no listed set is the one played.
    std::size_t played = 0;
    for (const SetChoice& choice : all) {
        if (!choice.refusal.empty())
            continue;
        if (IsPlayed(choice))
            played = choices.size();
        choices.push_back(&choice);
    }
    const std::size_t count = choices.size();
    if (count < 2)
        return;
    // Going back adds count - 1 instead of subtracting, as the index is unsigned: of 4 choices,
    // back from 0 is (0 + 3) % 4 = 3, and forward from 3 is 0.
    PlaySet(host, choices[(played + (step < 0 ? count - 1 : 1)) % count]);
}

void PlaySet(PanelHost& host, const SetChoice* choice) {
    // Tested before anything is touched, so a refusal leaves both the data files and the settings
    // as they were.
    if (host.Recording()) {
        host.Notice(Recorded.In(host.Language()));
        return;
    }
    Settings settings = host.CurrentSettings();
    if (choice == nullptr) {
        PlayGameStages();
        settings.stageSet.clear();
    } else {
        PlayStageSet(choice->set);
        settings.stageSet = choice->name;
    }
    host.ChangeSettings(settings);
    // Asked for only after the switch, because the title comes from the data files now in force.
    host.Notice(PlayedSetTitle(host.Language()));
}

void StageSetsPanel::Draw(const PanelHost& host) const {
    const std::string& language = host.Language();
    list_.Draw(Title.In(language), Rows(host), (SharesLinks() ? HelpSharing : Help).In(language));
}
