// The records screen's rows, its keys and the start of a viewer.
#include "app/overlay/RecordsPanel.h"

#include <cstdio>
#include <cstdlib>

#include "app/RecordKeeper.h"
#include "app/RecordViewer.h"
#include "app/StageNames.h"
#include "app/overlay/RaceSession.h"
#include "app/overlay/RaceWords.h"
#include "besttimes/RecordsFolder.h"
#include "game/StageTable.h"
#include "recording/DataIdentity.h"
#include "stageset/SetFolders.h"

namespace {

constexpr Words Title{"Records", "記録"};
constexpr Words Watching{"Records: watching ", "記録: 再生中 "};
constexpr Words Help{"↑↓ choose   Enter watch   Esc close", "↑↓ 選択　Enter 再生　Esc 閉じる"};
constexpr Words Stages{"Stages", "ステージ"};
constexpr Words Run{"All eight in a row", "全8ステージ通し"};
constexpr Words RunRow{"Eight in a row", "通し"};
constexpr Words NoRecords{"No records are kept (see the terminal)", "記録は保存されていません（端末を参照）"};
constexpr Words OwnStages{"Your stages", "作ったステージ"};
constexpr Words NoRecord{"No record yet", "まだ記録がありません"};
constexpr Words CannotWatch{"This record cannot be watched here (see the terminal)",
                            "この記録はここでは再生できません（端末を参照）"};

// Rows 1 to 8 are the stages, row 10 the run, and from row 12 the player's own stages; 0, 9 and 11 are
// headings.
constexpr int RunRowIndex = StageCount + 2;
constexpr int FirstOwnRow = RunRowIndex + 2;

const RecordEntry* RecordOfRow(RecordBook& book, int row) {
    if (row >= 1 && row <= StageCount) {
        return book.StageRecord(row - 1);
    }
    return row == RunRowIndex ? book.RunRecord() : nullptr;
}

} // namespace

RecordsPanel::RecordsPanel(PanelHost& host) {
    if (host.Race().keeper != nullptr) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        own_ = ListLoneStages(PlayerStagesFolder(xdg, home), RecordsFolder(xdg, home));
    }
    list_.Reset(Rows(host));
}

std::vector<PanelRow> RecordsPanel::Rows(const PanelHost& host) const {
    const std::string& language = host.Language();
    RecordKeeper* keeper = host.Race().keeper;
    const auto value = [&](const RecordEntry* record) {
        return record != nullptr ? TimeAndBalls(record->frames, record->ballsLost, language)
                                 : std::string("—");
    };
    std::vector<PanelRow> rows;
    rows.push_back({Stages.In(language), "", true});
    for (int stage = 0; stage < StageCount; ++stage) {
        rows.push_back(
            {StageDisplayName(stage, language), keeper ? value(keeper->Book().StageRecord(stage)) : "—"});
    }
    rows.push_back({Run.In(language), "", true});
    rows.push_back({RunRow.In(language), keeper ? value(keeper->Book().RunRecord()) : "—"});
    if (!own_.empty()) {
        rows.push_back({OwnStages.In(language), "", true});
    }
    for (const LoneStage& stage : own_) {
        rows.push_back({stage.name, value(stage.hasRecord ? &stage.record : nullptr)});
    }
    return rows;
}

void RecordsPanel::Choose(PanelHost& host, int row) {
    RaceSession& race = host.Race();
    if (race.keeper == nullptr || race.viewer >= 0) {
        return;
    }
    const LoneStage* own = row >= FirstOwnRow && row - FirstOwnRow < static_cast<int>(own_.size())
                               ? &own_[static_cast<std::size_t>(row - FirstOwnRow)]
                               : nullptr;
    RecordBook& book = race.keeper->Book();
    const RecordEntry* record =
        own != nullptr ? (own->hasRecord ? &own->record : nullptr) : RecordOfRow(book, row);
    if (record == nullptr) {
        host.Notice(NoRecord.In(host.Language()));
        return;
    }
    std::string error;
    pid_t viewer = -1;
    if (own != nullptr) {
        // Played on its own as the first stage: the viewer plays it so, and says so itself if it cannot.
        std::vector<std::string> options = race.viewerOptions;
        options.insert(options.end(), {"--stage", own->path});
        viewer = StartRecordViewer(own->recordPath, options, error);
    } else {
        const std::string path = book.PathOf(*record);
        InputFile file;
        if (LoadInputFile(path, file, error)) {
            error = RecordingMismatch(path, file.recording, IdentifyData());
        }
        if (error.empty()) {
            viewer = StartRecordViewer(path, race.viewerOptions, error);
        }
    }
    if (viewer < 0) {
        std::fprintf(stderr, "zembrak: %s\n", error.c_str());
        host.Notice(CannotWatch.In(host.Language()));
        return;
    }
    race.viewer = viewer;
    race.viewing = own != nullptr       ? own->name
                   : row == RunRowIndex ? RunRow.In(host.Language())
                                        : StageDisplayName(row - 1, host.Language());
}

void RecordsPanel::Draw(const PanelHost& host) const {
    const std::string& language = host.Language();
    const RaceSession& race = host.Race();
    const std::string title =
        race.viewer >= 0 ? Watching.In(language) + race.viewing : std::string(Title.In(language));
    const bool none = race.keeper == nullptr;
    list_.Draw(title.c_str(), Rows(host), none ? NoRecords.In(language) : Help.In(language));
}
