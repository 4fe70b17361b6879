// Writing the clear panel's and the ending's lines.
#include "app/overlay/ResultLines.h"

#include "app/StageNames.h"
#include "app/overlay/RaceWords.h"

namespace {

// Turns a clear's news into lines of text, each with a tone, in the order they are to be shown.
// The phrases carry their own spaces and punctuation, because both builders join them to times,
// stage names and key names with nothing between. Both builders leave the whole run's record to
// one shared helper; the ending fits each stage's record into that stage's own line instead.
constexpr Words Time{"Time ", "タイム "};
constexpr Words NewRecord{"New record!", "新記録！"};
constexpr Words Record{"Record ", "記録 "};
constexpr Words RunTime{"All eight ", "全8ステージ "};
constexpr Words NewRunRecord{"New record for all eight!", "全8ステージの新記録！"};
constexpr Words RunRecord{"All eight, record ", "全8ステージの記録 "};
constexpr Words Next{": on to ", "：次は "};
constexpr Words AllCleared{"All eight stages cleared!", "全8ステージクリア！"};
constexpr Words StageRecord{"record ", "記録 "};
constexpr Words StageNew{"new record!", "新記録！"};
constexpr Words ToTitle{": back to the title", "：タイトルへ"};

// The record line after a result: new, standing, or none to tell (a first clear watched).
void AddRecordLines(std::vector<ResultLine>& lines, const RecordOffer& offer, Words newOne, Words standing,
                    const std::string& language) {
    // A kept record is tested first, so it wins even when an older one stood. Its line gives no
    // time, since the result line just above already shows it.
    if (offer.kept) {
        lines.push_back({newOne.In(language), LineTone::New});
    } else if (offer.hadRecord) {
        lines.push_back(
            {standing.In(language) + TimeAndBalls(offer.record.frames, offer.record.ballsLost, language)});
    }
}

} // namespace

std::vector<ResultLine> ClearLines(const ClearNews& news, const std::string& language,
                                   const std::string& aKey, const std::string& retry) {
    std::vector<ResultLine> lines;
    lines.push_back({StageDisplayName(news.stage.stage, language) + "  " + Time.In(language) +
                     TimeAndBalls(news.stage.frames, news.stage.ballsLost, language)});
    AddRecordLines(lines, news.stageRecord, NewRecord, Record, language);
    // The run's total comes after the stage's lines, so each record line sits directly under the
    // result it belongs to.
    if (news.runCleared) {
        lines.push_back({RunTime.In(language) + TimeAndBalls(news.run.frames, news.run.ballsLost, language)});
        AddRecordLines(lines, news.runRecord, NewRunRecord, RunRecord, language);
    }
    // The stage named is the one after the cleared stage: clearing 3 names 4. The flag must
    // therefore be false after the last stage.
    if (news.nextInRun) {
        lines.push_back(
            {aKey + Next.In(language) + StageDisplayName(news.stage.stage + 1, language), LineTone::Dim});
    }
    if (!retry.empty()) {
        lines.push_back({retry, LineTone::Dim});
    }
    return lines;
}

std::vector<ResultLine> EndingLines(const ClearNews& news, const std::string& language,
                                    const std::string& aKey) {
    std::vector<ResultLine> lines;
    lines.push_back({AllCleared.In(language), LineTone::New});
    // An empty line in the plain tone, as a spacer.
    lines.push_back({});
    for (const RunStage& played : news.runStages) {
        std::string line = StageDisplayName(played.stage.stage, language) + "  " +
                           TimeAndBalls(played.stage.frames, played.stage.ballsLost, language);
        // A new record colours the whole line, so it is pushed here and the plain push below is
        // skipped; each stage gets exactly one line.
        if (played.record.kept) {
            lines.push_back({line + "  " + StageNew.In(language), LineTone::New});
            continue;
        }
        // Only the record's time is added, not its balls lost. Without an earlier record the
        // stage's result stands alone.
        if (played.record.hadRecord)
            line +=
                std::string("  ") + StageRecord.In(language) + FormatPlayTime(played.record.record.frames);
        lines.push_back({line});
    }
    lines.push_back({});
    lines.push_back({RunTime.In(language) + TimeAndBalls(news.run.frames, news.run.ballsLost, language)});
    AddRecordLines(lines, news.runRecord, NewRunRecord, RunRecord, language);
    lines.push_back({});
    lines.push_back({aKey + ToTitle.In(language), LineTone::Dim});
    return lines;
}
