// The clear panel's lines, in a box above the clear picture, clear of the bar and the hearts.
#include "app/overlay/ClearPanel.h"

#include <algorithm>
#include <vector>

#include "app/StageNames.h"
#include "app/overlay/PanelLook.h"
#include "app/overlay/RaceWords.h"

namespace {

constexpr Words Time{"Time ", "タイム "};
constexpr Words NewRecord{"New record!", "新記録！"};
constexpr Words Record{"Record ", "記録 "};
constexpr Words RunTime{"All eight ", "全8ステージ "};
constexpr Words NewRunRecord{"New record for all eight!", "全8ステージの新記録！"};
constexpr Words RunRecord{"All eight, record ", "全8ステージの記録 "};
constexpr Words Next{": on to ", "：次は "};

// The picture of the clear overlay starts below this line.
constexpr int PanelBottom = 236;
constexpr int Margin = 8;

struct Line {
    std::string text;
    Color color;
};

// The record line after a result: new, standing, or none to tell (a first clear watched).
void AddRecordLines(std::vector<Line>& lines, const RecordOffer& offer, Words newOne, Words standing,
                    const std::string& language) {
    if (offer.kept) {
        lines.push_back({newOne.In(language), PanelChosen()});
    } else if (offer.hadRecord) {
        lines.push_back(
            {standing.In(language) + TimeAndBalls(offer.record.frames, offer.record.ballsLost, language),
             PanelWhite()});
    }
}

} // namespace

void DrawClearPanel(const ClearNews& news, const std::string& language, const std::string& aKey,
                    const std::string& retry) {
    std::vector<Line> lines;
    lines.push_back({StageDisplayName(news.stage.stage, language) + "  " + Time.In(language) +
                         TimeAndBalls(news.stage.frames, news.stage.ballsLost, language),
                     PanelWhite()});
    AddRecordLines(lines, news.stageRecord, NewRecord, Record, language);
    if (news.runCleared) {
        lines.push_back({RunTime.In(language) + TimeAndBalls(news.run.frames, news.run.ballsLost, language),
                         PanelWhite()});
        AddRecordLines(lines, news.runRecord, NewRunRecord, RunRecord, language);
    }
    if (news.nextInRun) {
        lines.push_back(
            {aKey + Next.In(language) + StageDisplayName(news.stage.stage + 1, language), PanelDim()});
    }
    if (!retry.empty()) {
        lines.push_back({retry, PanelDim()});
    }
    int width = 0;
    for (const Line& line : lines) {
        width = std::max(width, TextLineWidth(line.text.c_str()));
    }
    const int height = static_cast<int>(lines.size()) * (PanelLineHeight + 4);
    const int left = (ScreenWidth - width) / 2;
    const int top = PanelBottom - height - Margin;
    DrawPanelBox(left - Margin, top - Margin / 2, left + width + Margin, PanelBottom);
    int y = top;
    for (const Line& line : lines) {
        DrawTextLine(CentredX(line.text.c_str()), y, line.text.c_str(), line.color, 0);
        y += PanelLineHeight + 4;
    }
}
