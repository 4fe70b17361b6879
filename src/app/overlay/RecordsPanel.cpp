// The records screen's rows, its keys and the start of a viewer.
#include "app/overlay/RecordsPanel.h"

#include <cstdio>
#include <cstdlib>

#include "app/DailyStage.h"
#include "app/LinkSharing.h"
#include "app/RecordKeeper.h"
#include "app/RecordViewer.h"
#include "app/StageNames.h"
#include "app/overlay/RaceSession.h"
#include "app/overlay/RaceWords.h"
#include "besttimes/RecordsFolder.h"
#include "game/StageTable.h"
#include "platform/OverlayKeys.h"
#include "recording/DataIdentity.h"
#include "stageset/SetFolders.h"

namespace {

// Lists the records of the stages, the run and the lone stages, and starts a viewer, a race or a
// shared link from the row chosen. The constructor reads the lone stages once into own_ and lays
// out their rows in ownRows_; Rows writes the rows in that order and RecordAt finds the record
// behind a row by the same order. Watching, racing and sharing all go through RecordAt. The
// viewer's process is kept in the host's RaceSession, where it holds back a second viewer, a race
// and the closing of the panel.
constexpr Words Title{"Records", "記録"};
constexpr Words Watching{"Records: watching ", "記録: 再生中 "};
constexpr Words Help{"↑↓ choose   Enter watch   R race   Esc close",
                     "↑↓ 選択　Enter 再生　R 競走　Esc 閉じる"};
// Where links are shared (the page): S gives the record's.
constexpr Words HelpSharing{"↑↓ choose   Enter watch   R race   S share   Esc close",
                            "↑↓ 選択　Enter 再生　R 競走　S 共有　Esc 閉じる"};
constexpr Words Shared{"The link to this record's run is under the game",
                       "この記録のリンクはゲームの下にあります"};
constexpr Words Stages{"Stages", "ステージ"};
constexpr Words Run{"All eight in a row", "全8ステージ通し"};
constexpr Words RunRow{"Eight in a row", "通し"};
constexpr Words NoRecords{"No records are kept (see the terminal)", "記録は保存されていません（端末を参照）"};
constexpr Words OwnStages{"Your stages", "作ったステージ"};
constexpr Words DailyStages{"Stages of the day", "今日のステージ"};
constexpr Words NoRecord{"No record yet", "まだ記録がありません"};
constexpr Words CannotWatch{"This record cannot be watched here (see the terminal)",
                            "この記録はここでは再生できません（端末を参照）"};

// Rows 1 to 8 are the stages, row 10 the run, and after it the player's own stages and the stages of
// the day, each list under its heading; 0 and 9 are headings.
constexpr int RunRowIndex = StageCount + 2;

// Row 1 is stage 0 and row 8 stage 7. Headings give nullptr just as an entry without a record
// does.
const RecordEntry* RecordOfRow(RecordBook& book, int row) {
    if (row >= 1 && row <= StageCount) {
        return book.StageRecord(row - 1);
    }
    return row == RunRowIndex ? book.RunRecord() : nullptr;
}

} // namespace

// The lone stages must be in place before the last line, since Rows reads them. Without a keeper
// they are not looked for, and their headings do not appear.
RecordsPanel::RecordsPanel(PanelHost& host) {
    if (host.Race().keeper != nullptr) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        const std::string records = RecordsFolder(xdg, home);
        const std::vector<LoneStage> lists[] = {ListLoneStages(PlayerStagesFolder(xdg, home), records),
                                                ListLoneStages(DailyStagesFolder(xdg, home), records)};
        for (int list = 0; list < 2; ++list) {
            if (!lists[list].empty()) {
                // List 0 gives -1 and list 1 gives -2, which cannot be mistaken for an index into
                // own_. Two stages of the player's and one of the day make ownRows_ -1, 0, 1, -2,
                // 2; an empty list gets no heading.
                ownRows_.push_back(-1 - list);
            }
            for (const LoneStage& stage : lists[list]) {
                ownRows_.push_back(static_cast<int>(own_.size()));
                own_.push_back(stage);
            }
        }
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
        // The stages and the run stay listed with a dash when there is no keeper, so the row
        // numbers are the same with and without one.
        rows.push_back(
            {StageDisplayName(stage, language), keeper ? value(keeper->Book().StageRecord(stage)) : "—"});
    }
    rows.push_back({Run.In(language), "", true});
    rows.push_back({RunRow.In(language), keeper ? value(keeper->Book().RunRecord()) : "—"});
    for (const int own : ownRows_) {
        if (own < 0) {
            rows.push_back({(own == -1 ? OwnStages : DailyStages).In(language), "", true});
        } else {
            const LoneStage& stage = own_[static_cast<std::size_t>(own)];
            rows.push_back({stage.name, value(stage.hasRecord ? &stage.record : nullptr)});
        }
    }
    return rows;
}

// Needs a keeper for the rows up to the run's, so callers test for one first. They must go by the
// pointer returned and not by path, which is filled in for a lone stage even when it has no
// record.
const RecordEntry* RecordsPanel::RecordAt(PanelHost& host, int row, std::string& path,
                                          std::string& stage) const {
    // The first row after the run's is 11 and gives 0, the first heading; row 12 then gives
    // ownRows_[1], the first stage under it. Rows above give a negative number and fall through to
    // the book, as do headings, for which the book's lookup finds nothing.
    const int ownRow = row - RunRowIndex - 1;
    if (ownRow >= 0 && ownRow < static_cast<int>(ownRows_.size()) && ownRows_[ownRow] >= 0) {
        const LoneStage& own = own_[static_cast<std::size_t>(ownRows_[ownRow])];
        path = own.recordPath;
        stage = own.path;
        return own.hasRecord ? &own.record : nullptr;
    }
    RecordBook& book = host.Race().keeper->Book();
    const RecordEntry* record = RecordOfRow(book, row);
    if (record != nullptr) {
        path = book.PathOf(*record);
        // An empty stage is how callers tell a record of the book from one on a lone stage file.
        stage.clear();
    }
    return record;
}

void RecordsPanel::Choose(PanelHost& host, int row) {
    RaceSession& race = host.Race();
    // One viewer at a time: race.viewer holds a single process.
    if (race.keeper == nullptr || race.viewer >= 0) {
        return;
    }
    std::string path, stage;
    if (RecordAt(host, row, path, stage) == nullptr) {
        host.Notice(NoRecord.In(host.Language()));
        return;
    }
    std::string error;
    pid_t viewer = -1;
    if (!stage.empty()) {
        // Played on its own as the first stage: the viewer plays it so, and says so itself if it cannot.
        std::vector<std::string> options = race.viewerOptions;
        // Added to a copy, since race.viewerOptions serves every later viewer and must not gather
        // stages.
        options.insert(options.end(), {"--stage", stage});
        viewer = StartRecordViewer(path, options, error);
    } else {
        // A record of the book is compared with the data here before a viewer is started. An error
        // from either step leaves viewer at -1, so it ends in the same notice as a viewer that did
        // not start.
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
    // From here the title names what is watched, Back keeps the panel open, and Choose and Race do
    // nothing until the viewer is negative again.
    race.viewer = viewer;
    const std::vector<PanelRow> rows = Rows(host);
    race.viewing = rows[static_cast<std::size_t>(row)].label;
}

void RecordsPanel::Race(PanelHost& host, int row) {
    RaceSession& race = host.Race();
    if (race.keeper == nullptr || race.viewer >= 0 || race.watching) {
        return;
    }
    std::string path, stage;
    // The record settles the mode of the new start: a run's record gives a run, a stage of the
    // book keeps the game's present mode, and a lone stage's record is raced as a single stage
    // even from a game in a row.
    const RecordEntry* record = RecordAt(host, row, path, stage);
    if (record == nullptr) {
        host.Notice(NoRecord.In(host.Language()));
        return;
    }
    // A run's record is raced over a run; a stage's in the mode the game is in.
    host.RaceRun(path, stage, record->kind == RecordKind::Run || (race.stagesInARow && stage.empty()));
}

void RecordsPanel::Press(PanelHost& host, int row, int button) {
    if (button == 1) {
        Choose(host, row);
    } else if (button == 3) {
        Race(host, row);
    }
}

// Unlike watching and racing, this works while a viewer runs, as it starts no process here and
// leaves the game going.
void RecordsPanel::Share(PanelHost& host, int row) {
    if (host.Race().keeper == nullptr) {
        return;
    }
    std::string path, stage, error;
    if (RecordAt(host, row, path, stage) == nullptr) {
        host.Notice(NoRecord.In(host.Language()));
    } else if (ShareRecordLink(path, stage, error)) {
        host.Notice(Shared.In(host.Language()));
    } else {
        host.Notice(error);
    }
}

bool RecordsPanel::TakeEvent(const OverlayEvent& event, PanelHost& host) {
    // R and S are caught before the list sees them, and act once per press; a held key's repeats
    // go on to the list. S goes there too where links are not shared.
    if (event.kind == OverlayEvent::KeyDown && event.key == OverlayKeyR && !event.repeat) {
        Race(host, list_.Cursor());
        return true;
    }
    if (event.kind == OverlayEvent::KeyDown && event.key == OverlayKeyS && !event.repeat && SharesLinks()) {
        Share(host, list_.Cursor());
        return true;
    }
    return ListPanel::TakeEvent(event, host);
}

void RecordsPanel::Draw(const PanelHost& host) const {
    const std::string& language = host.Language();
    const RaceSession& race = host.Race();
    const std::string title =
        race.viewer >= 0 ? Watching.In(language) + race.viewing : std::string(Title.In(language));
    // Without a keeper the help line gives way to the reason why the rows show no records.
    const bool none = race.keeper == nullptr;
    list_.Draw(title.c_str(), Rows(host),
               none ? NoRecords.In(language) : (SharesLinks() ? HelpSharing : Help).In(language));
}
