// The surround's drawing: the border and the panel's box once, then each line of the panel only when its
// text changes, so that play redraws the clock's line and little else.
#include "app/overlay/SurroundPanel.h"

#include <algorithm>
#include <cstdlib>

#include "app/RecordKeeper.h"
#include "app/StageNames.h"
#include "app/overlay/PanelLook.h"
#include "app/overlay/Words.h"
#include "game/StageFile.h"
#include "game/StageTable.h"
#include "platform/Overlay.h"

namespace {

// Draws the border around the field and a side panel of text lines that depend on the screen. Each
// call to Draw has LinesFor build the whole list from the view, the settings and the records, then
// compares it place by place with shown_, the list from the last call, and repaints the places
// that differ. The stage preview is painted over blank lines kept for it, and previewShown_ tells
// when they must be wiped. A fresh surface empties both memories, so that everything is drawn
// again.
constexpr Words TimeWord{"Time", "タイム"};
constexpr Words RecordWord{"Record", "記録"};
constexpr Words NoRecord{"Record  -", "記録  -"};
constexpr Words GhostWord{"Ghost", "ゴースト"};
constexpr Words BallsLost{"Balls lost", "ミス"};
constexpr Words NextStage{"Next", "次"};
constexpr Words KeysWord{"Keys", "キー"};
constexpr Words Move{"move", "移動"};
constexpr Words Launch{"launch, fast", "発射・高速"};
constexpr Words Pause{"pause", "ポーズ"};
constexpr Words SelfDestruct{"self-destruct", "自爆"};
constexpr Words Quit{"Esc  quit", "Esc  終了"};
constexpr Words Options{"F1  options", "F1  設定"};
constexpr Words RecordsLine{"   records, keys", "   記録・キー"};
constexpr Words OneAtATime{"F2  one at a time", "F2  1ステージずつ"};
constexpr Words InARow{"F2  all eight in a row", "F2  全8ステージ通し"};
constexpr Words StartLine{"Start", "スタート"};
constexpr Words ChooseLine{"Choose a stage", "ステージを選ぶ"};

constexpr int Margin = 8;
// The panel's lines the stage select's preview covers.
constexpr std::size_t PreviewFirstLine = 3;
// With the first line at 3 these are indexes 3 to 6. On the stage select LinesFor puts three lines
// before them, the set, the prompt and the stage's name; adding or removing one there means moving
// PreviewFirstLine too.
constexpr std::size_t PreviewLines = 4;
constexpr int LineStep = 20;
// Text waits for the font, which is looked up once the first frame is shown, rather than hold it up.
constexpr int TextAfterFrames = 30;

Color Background() {
    return ColorOf(16, 18, 40);
}
Color Heading() {
    return PanelChosen();
}

// The walls of the field, drawn as a raised border in the game's colours.
void DrawBorder(const SurroundPlace& p) {
    const int x1 = p.fieldX - SurroundBorderWidth, y1 = p.fieldY - SurroundBorderWidth;
    const int x2 = p.fieldX + ScreenWidth + SurroundBorderWidth,
              y2 = p.fieldY + ScreenHeight + SurroundBorderWidth;
    // The fills go from the outside in, each covering the middle of the one before, so what stays
    // visible is a black ring and a light ring, one pixel each, and then the broad darker face.
    SurroundFill(x1, y1, x2, y2, ColorOf(0, 0, 0));
    SurroundFill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, ColorOf(88, 96, 128));
    SurroundFill(x1 + 2, y1 + 2, x2 - 2, y2 - 2, ColorOf(56, 62, 92));
    // The field's own edge, lit as the panels' frames are.
    SurroundFill(p.fieldX - 1, p.fieldY - 1, p.fieldX + ScreenWidth + 1, p.fieldY + ScreenHeight + 1,
                 PanelWhite());
}

std::string KeyName(int key) {
    const char* name = OverlayKeyName(key);
    // A key without a name gives an empty text, since a std::string may not be built from null.
    return name != nullptr ? name : "";
}

std::string Split(int frames) {
    // The sign is taken off first and written separately, and the rest is whole-number arithmetic
    // that drops fractions. At 60 frames a second, -95 frames would be 158 hundredths, "-1.58",
    // and 3 frames would be 5, padded to "+0.05".
    const int hundredths = std::abs(frames) * 100 / FramesPerSecond;
    const std::string cents = std::to_string(hundredths % 100);
    return std::string(frames > 0   ? "+"
                       : frames < 0 ? "-"
                                    : "±") +
           std::to_string(hundredths / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
}

// The stage file's blocks by kind, in a colour each: the preview needs no picture of its own.
Color KindColor(int kind) {
    constexpr unsigned char colors[][3] = {{0, 0, 0},       {96, 160, 255}, {96, 224, 128},  {255, 208, 96},
                                           {160, 160, 176}, {255, 96, 96},  {255, 128, 224}, {224, 224, 224},
                                           {255, 160, 64},  {128, 224, 224}};
    // A kind outside the table takes entry 7, the light grey, which also keeps the index in range.
    const int k = kind >= 0 && kind < 10 ? kind : 7;
    return ColorOf(colors[k][0], colors[k][1], colors[k][2]);
}

// The text cut, a character at a time, to what the panel's width holds.
std::string Fitted(std::string text, int width) {
    while (!text.empty() && TextLineWidth(text.c_str()) > width) {
        std::size_t end = text.size() - 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the byte
        // that starts it. Two kana of three bytes each are cut from byte 3, not byte 5, leaving
        // one whole character.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text.erase(end);
    }
    return text;
}

} // namespace

std::vector<SurroundPanel::Line> SurroundPanel::LinesFor(const SurroundView& view, const Settings& settings,
                                                         const std::string& language,
                                                         RecordKeeper* keeper) const {
    std::vector<Line> lines;
    // No lines at all in this time also holds back the preview, as Draw asks for one only when
    // there are lines.
    if (view.frames < TextAfterFrames)
        return lines;
    const auto add = [&lines](const std::string& text, Color color) { lines.push_back({text, color}); };
    const Color white = PanelWhite(), dim = PanelDim();
    add(SetDisplayName(language), Heading());
    // Adds one line without a record and two with one, so the lines after it may move down by one;
    // Draw copes because it compares by place. No keeper, a book not yet read and a stage without
    // a record all look the same here.
    const auto recordLine = [&](int stage) {
        const RecordBook* book = keeper != nullptr ? keeper->BookIfRead() : nullptr;
        const RecordEntry* record = book != nullptr ? book->StageRecord(stage) : nullptr;
        if (record == nullptr) {
            add(NoRecord.In(language), dim);
            return;
        }
        add(std::string(RecordWord.In(language)) + "  " + FormatPlayTime(record->frames), white);
        add(std::string("  ") + BallsLost.In(language) + " " + std::to_string(record->ballsLost), dim);
    };
    if (view.screen == ScreenPlay) {
        add(StageDisplayName(view.stagePlayed, language), white);
        add("", white);
        // Without a keeper there is no tally, and the time and the balls lost show as zero.
        const StageTally* tally = keeper != nullptr ? &keeper->Clock().Stage() : nullptr;
        add(std::string(TimeWord.In(language)) + "  " + FormatPlayTime(tally ? tally->frames : 0), white);
        add(std::string(BallsLost.In(language)) + "  " + std::to_string(tally ? tally->ballsLost : 0), white);
        recordLine(view.stagePlayed);
        int split = 0;
        // When there is no split to show, a blank line takes its place so that the lines below do
        // not jump as the ghost comes and goes. Zero counts as green, with the negative splits.
        if (keeper != nullptr && keeper->GhostSplit(split))
            add(std::string(GhostWord.In(language)) + "  " + Split(split),
                split <= 0 ? ColorOf(128, 255, 128) : ColorOf(255, 128, 128));
        else
            add("", white);
        // The last stage of a run has no next one; its blank line keeps the keys where they were.
        if (view.stagesInARow && view.stagePlayed + 1 < StageCount)
            add(std::string(NextStage.In(language)) + "  " + StageDisplayName(view.stagePlayed + 1, language),
                dim);
        else
            add("", white);
        add("", white);
        // Read from the settings at each call, so a changed key shows the next time the panel is
        // drawn.
        const PlayKeys& keys = settings.keys;
        add(KeysWord.In(language), Heading());
        add(KeyName(keys.key[PlayLeft]) + " " + KeyName(keys.key[PlayRight]) + "  " + Move.In(language),
            white);
        add(KeyName(keys.key[PlayA]) + "  " + Launch.In(language), white);
        add(KeyName(keys.key[PlayB]) + "  " + Pause.In(language), white);
        add(KeyName(keys.key[PlaySelfDestruct]) + "  " + SelfDestruct.In(language), white);
        add(Quit.In(language), white);
        return lines;
    }
    if (view.screen == ScreenStageSelect) {
        add(ChooseLine.In(language), white);
        add(StageDisplayName(view.menuCursor, language), white);
        // The preview stands in these lines' place.
        for (std::size_t i = 0; i < PreviewLines; ++i)
            add("", white);
        recordLine(view.menuCursor);
        add("", white);
        add(Options.In(language), white);
        // The line offers the mode F2 would change to, not the present one: with stages in a row
        // it reads "one at a time".
        add((view.stagesInARow ? OneAtATime : InARow).In(language), white);
        return lines;
    }
    // Any screen other than play and the stage select gets these lines.
    add("", white);
    add(std::string(KeyName(settings.keys.key[PlayA])) + "  " + StartLine.In(language), white);
    add(Options.In(language), white);
    add(RecordsLine.In(language), dim);
    add((view.stagesInARow ? OneAtATime : InARow).In(language), white);
    return lines;
}

void SurroundPanel::DrawPreview(const SurroundPlace& place, int stage, int top) {
    const int left = place.panelX + Margin;
    const int width = place.panelWidth - 2 * Margin;
    // Cells are whole pixels, so the grid may end short of the panel's width. A width of 130 over
    // 12 columns, for instance, would give cells 10 wide and 10 * 2 / 3 + 1 = 7 high. The minimum
    // of 1 keeps a very narrow panel from giving cells of no size.
    const int cell = std::max(1, width / GridColumns);
    const int rowHeight = std::max(1, cell * 2 / 3 + 1);
    SurroundFill(left - 1, top - 1, left + cell * GridColumns + 1, top + rowHeight * GridRows + 1,
                 PanelDim());
    SurroundFill(left, top, left + cell * GridColumns, top + rowHeight * GridRows, ColorOf(0, 0, 0));
    int grid[GridColumns][GridRows];
    std::vector<unsigned char> text;
    std::string message;
    // The range is tested first because it guards the index into StageTable. When the stage is out
    // of range or its file does not read, the framed black box stays empty and the message is
    // dropped.
    if (stage < 0 || stage >= StageCount || !ReadStageGrid(StageTable[stage].file, grid, text, message))
        return;
    for (int column = 0; column < GridColumns; ++column) {
        for (int row = 0; row < GridRows; ++row) {
            if (grid[column][row] == 0)
                continue;
            const int x = left + column * cell, y = top + row * rowHeight;
            // Each block stops one pixel short on the right and below, which leaves black gaps
            // between neighbours.
            SurroundFill(x, y, x + cell - 1, y + rowHeight - 1, KindColor(grid[column][row]));
        }
    }
}

void SurroundPanel::Draw(const SurroundPlace& place, const SurroundView& view, const Settings& settings,
                         const std::string& language, RecordKeeper* keeper) {
    if (place.fresh) {
        SurroundFill(0, 0, place.width, place.height, Background());
        DrawBorder(place);
        const int x1 = place.panelX, y1 = place.panelY - SurroundBorderWidth;
        const int x2 = place.panelX + place.panelWidth,
                  y2 = place.panelY + place.panelHeight + SurroundBorderWidth;
        SurroundFill(x1, y1, x2, y2, PanelWhite());
        SurroundFill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, ColorOf(0, 0, 0));
        // The new background has covered whatever these two remember; kept, they would make
        // unchanged lines be skipped and stay missing.
        shown_.clear();
        previewShown_ = -1;
    }
    const std::vector<Line> lines = LinesFor(view, settings, language, keeper);
    const int preview = view.screen == ScreenStageSelect && !lines.empty() ? view.menuCursor : -1;
    // The preview's lines are drawn anew, blank, whenever it changes or goes.
    if (preview != previewShown_) {
        for (std::size_t i = PreviewFirstLine; i < PreviewFirstLine + PreviewLines && i < shown_.size(); ++i)
            shown_[i].text = "\n";
    }
    const int left = place.panelX + Margin;
    const int top = place.panelY;
    // The longer of the two lists is walked, so lines the new screen lacks are wiped. Going from
    // 15 lines of play to the title's 6, places 6 to 14 are compared with an empty line and
    // blanked.
    const std::size_t count = std::max(lines.size(), shown_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Line none;
        const Line& want = i < lines.size() ? lines[i] : none;
        if (i < shown_.size() && shown_[i] == want)
            continue;
        const int y = top + static_cast<int>(i) * LineStep;
        // A line that would pass the panel's bottom is not drawn in part, and those after it lie
        // lower still.
        if (y + PanelLineHeight > place.panelY + place.panelHeight)
            break;
        // The whole row is cleared first, or the end of a longer old text would show beside a
        // shorter new one. It stays one pixel inside the white frame.
        SurroundFill(place.panelX + 1, y, place.panelX + place.panelWidth - 1, y + LineStep,
                     ColorOf(0, 0, 0));
        if (!want.text.empty())
            SurroundText(left, y + 2, Fitted(want.text, place.panelWidth - 2 * Margin).c_str(), want.color);
    }
    shown_ = lines;
    if (preview != previewShown_) {
        // Painted after the lines, whose clearing would otherwise wipe it. It starts 3 * 20 + 6 =
        // 66 pixels below the panel's top.
        if (preview >= 0)
            DrawPreview(place, preview, top + static_cast<int>(PreviewFirstLine) * LineStep + 6);
        previewShown_ = preview;
    }
}
