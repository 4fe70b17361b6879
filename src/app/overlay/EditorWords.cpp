// The editor's lines.
#include "app/overlay/EditorWords.h"

#include "app/overlay/LineWrap.h"
#include "app/overlay/Words.h"
#include "platform/Draw.h"

namespace {

// Indexed by EditorNote, so the entries must keep the enum's order. Each branch of the #ifdef
// gives exactly one entry, the EditorHelp one; a second entry in either would shift all the notes
// after it.
constexpr Words Notes[] = {
    {"Saved ", "保存しました "},
    {" (changed)", "（変更あり）"},
#ifdef __EMSCRIPTEN__
    // The page shares the stage too; within the field's width, so Ctrl+Y's redo goes unsaid.
    {"Space place Del clear Ctrl+Z/Y undo Ctrl+S save F5 play F6 test Ctrl+L share",
     "Space 置く Del 消す Ctrl+Z/Y 戻す Ctrl+S 保存 F5 遊ぶ F6 テスト Ctrl+L 共有"},
#else
    {"Space place  Del clear  Ctrl+Z/Y undo/redo  Ctrl+S save  F5 play  F6 test",
     "Space 置く Del 消す Ctrl+Z/Y 戻す/やり直し Ctrl+S 保存 F5 遊ぶ F6 テスト"},
#endif
    {"The autoplayer plays the stage on seeds 1 to 3...", "オートプレイ中（シード 1〜3）…"},
    {"The autoplayer needs a block to break and none walled in",
     "オートプレイには壊せるブロックが要り、閉じ込めは不可"},
    {"F6 needs zembrak-stagecheck beside the game; build it",
     "F6 にはゲームの隣の zembrak-stagecheck が必要"},
    {"F5 plays the edit only in a run that is not recorded", "記録中のプレイでは F5 は使えません"},
    {"An edit not saved is kept in ", "保存されなかった編集が "},
    {"Took the edit kept in ", "次の編集を読み込みました："},
    {"The link to this stage is under the game", "このステージのリンクはゲームの下にあります"},
};

// `field` picks which number of each seed is listed, so one loop serves both frames and balls
// lost: values 812, 940 and 1003 give "812 940 1003", in the order of the seeds.
std::string Numbers(const AutoplayResult& result, int SeedResult::*field) {
    std::string text;
    for (const SeedResult& seed : result.seeds) {
        text += (text.empty() ? "" : " ") + std::to_string(seed.*field);
    }
    return text;
}

} // namespace

std::string EditorSaid(EditorNote note, const std::string& language) {
    return Notes[note].In(language);
}

// The name stands in the middle of the sentence, so the words after it are kept apart from
// `Notes`. A note without such words, like EditorSaved, ends at the name.
std::string EditorSaid(EditorNote note, const std::string& name, const std::string& language) {
    // What follows the name.
    const Words after = note == EditorRescued ? Words{": Ctrl+R takes it", " にあります（Ctrl+R で読み込む）"}
                        : note == EditorTookRescued ? Words{"; Ctrl+S saves it", "（Ctrl+S で保存）"}
                                                    : Words{"", ""};
    return Notes[note].In(language) + name + after.In(language);
}

// Builds the line in two passes: first the blocks to break by kind, then metal and the trouble
// spots. With 5 of kind 1, 2 of kind 5, 1 of kind 8, 6 of kind 2 and `breakable` 14, it starts "14
// blocks to break: 8 plain, 6 take two hits".
std::string VerdictLine(const StageLayout& layout, const std::string& language) {
    const bool ja = language == "ja";
    // Without this early return the line would announce 0 blocks and then list no kinds.
    if (layout.breakable == 0) {
        return ja ? "壊せるブロックがありません：すぐにクリアになります"
                  : "No block to break: the stage is cleared at once";
    }
    const int* count = layout.countByKind;
    // The kinds as a player tells them apart: the three plain colours are one.
    const struct {
        // Kind 6, metal, is missing from this table on purpose: it does not count towards clearing
        // and is told among the notes below.
        int count;
        Words one, many;
    } kinds[] = {
        {count[1] + count[5] + count[8], {" plain", " ふつう"}, {" plain", " ふつう"}},
        {count[2], {" takes two hits", " 2回"}, {" take two hits", " 2回"}},
        {count[3], {" takes three hits", " 3回"}, {" take three hits", " 3回"}},
        {count[4], {" speed", " 加速"}, {" speed", " 加速"}},
        {count[7], {" shooter", " 砲台"}, {" shooters", " 砲台"}},
        {count[9], {" spiral", " 回転砲台"}, {" spirals", " 回転砲台"}},
    };
    std::string line = ja ? "壊すブロック " + std::to_string(layout.breakable) + " 個："
                          : std::to_string(layout.breakable) +
                                (layout.breakable == 1 ? " block to break: " : " blocks to break: ");
    bool first = true;
    for (const auto& kind : kinds) {
        // Kinds the stage lacks are passed over before `first` is touched, so the separator goes
        // between printed kinds and never before the first one.
        if (kind.count == 0) {
            continue;
        }
        // The words here carry a leading space for English, where the count comes before them.
        // Japanese cuts it off with substr(1), which is right only while each Japanese entry also
        // starts with a one-byte space; without it the cut would split a UTF-8 letter.
        const std::string name = (kind.count == 1 ? kind.one : kind.many).In(language);
        // Japanese names the kind first ("ふつう 8"), English counts first ("8 plain").
        line += (first ? ""
                 : ja  ? "、"
                       : ", ") +
                (ja ? name.substr(1) + " " + std::to_string(kind.count) : std::to_string(kind.count) + name);
        first = false;
    }
    // What else there is to know, the first cell of each named where it is.
    const struct {
        std::size_t count;
        // Points into `layout`, or is null where no cell is to be named, as for metal. front() is
        // taken only when the list is not empty.
        const Cell* first;
        // Unlike the kinds above, the Japanese words here end with the space, since the count
        // follows them directly.
        Words one, many;
    } notes[] = {
        {static_cast<std::size_t>(count[6]), nullptr, {" metal", "メタル "}, {" metal", "メタル "}},
        {layout.overlaps.size(),
         layout.overlaps.empty() ? nullptr : &layout.overlaps.front(),
         {" overlap", "重なり "},
         {" overlaps", "重なり "}},
        {layout.pastRightEdge.size(),
         layout.pastRightEdge.empty() ? nullptr : &layout.pastRightEdge.front(),
         {" past the edge", "はみ出し "},
         {" past the edge", "はみ出し "}},
        {layout.walledIn.size(),
         layout.walledIn.empty() ? nullptr : &layout.walledIn.front(),
         {" walled in", "閉じ込め "},
         {" walled in", "閉じ込め "}},
    };
    for (const auto& note : notes) {
        if (note.count == 0) {
            continue;
        }
        const std::string name = (note.count == 1 ? note.one : note.many).In(language);
        line += ja ? "；" + name + std::to_string(note.count) : "; " + std::to_string(note.count) + name;
        // One overlap gives "; 1 overlap at row 3, column 7"; three give "; 3 overlaps, the first
        // at row 3, column 7".
        if (note.first != nullptr) {
            const std::string where = CellName(note.first->column, note.first->row, language);
            line += ja ? "（" + std::string(note.count == 1 ? "" : "最初は ") + where + "）"
                       : (note.count == 1 ? " at " : ", the first at ") + where;
        }
    }
    return line;
}

// The full line is wrapped first and then cut, so a third line and later ones are dropped whole
// and the mark goes at the end of the second. What comes last in VerdictLine, the walled-in
// blocks, is therefore the first to go.
std::vector<std::string> VerdictLines(const StageLayout& layout, const std::string& language) {
    std::vector<std::string> lines = WrapLine(VerdictLine(layout, language), VerdictWidth, TextLineWidth);
    if (lines.size() > 2) {
        lines.resize(2);
        lines.back() += "…";
    }
    return lines;
}

std::string KindLine(int kind, const std::string& language) {
    // The position in the table is the kind, and the digit that opens each text repeats it; both
    // must change together if an entry moves.
    static constexpr Words Kinds[] = {
        {"0 Eraser: clears the block on the cell", "0 消しゴム：そのマスのブロックを消す"},
        {"1 Blue: breaks at one hit, bursting in a ring", "1 青：1回で壊れ、輪になって弾ける"},
        {"2 Two hits: armoured; a hit makes it a blue one", "2 2回：よろい付き、当てると青になる"},
        {"3 Three hits: armoured; a hit makes it a two-hit one", "3 3回：よろい付き、当てると2回になる"},
        {"4 Speed: breaks at one hit; the ball runs faster for a second",
         "4 加速：1回で壊れ、玉が1秒間速くなる"},
        {"5 Green: breaks at one hit, quietly", "5 緑：1回で静かに壊れる"},
        {"6 Metal: never breaks, bounces the ball; not needed to clear",
         "6 メタル：壊れず玉を跳ね返す（クリアに不要）"},
        {"7 Shooter: breaks at one hit; now and then fires at the bar",
         "7 砲台：1回で壊れ、ときどきバーを撃つ"},
        {"8 Pink: breaks at one hit, quietly", "8 ピンク：1回で静かに壊れる"},
        {"9 Spiral shooter: breaks at one hit; fires a turning cross of shots",
         "9 回転砲台：1回で壊れ、回る十字の弾を撃つ"},
    };
    // A kind outside the table gives an empty line. The bound 9 is written by hand and must follow
    // the table's last entry.
    return kind >= 0 && kind <= 9 ? Kinds[kind].In(language) : "";
}

std::string AutoplayLine(const AutoplayResult& result, const std::string& language) {
    const bool ja = language == "ja";
    // With no seeds there are no figures to give, so `problem` is told instead. It is appended as
    // it comes, in the same words for both languages.
    if (result.seeds.empty()) {
        return (ja ? "オートプレイ：" : "Autoplayer: ") + result.problem;
    }
    // Counts the seeds that cleared the stage, giving for example "2/3" when two of three did.
    int cleared = 0;
    for (const SeedResult& seed : result.seeds) {
        cleared += seed.cleared ? 1 : 0;
    }
    const std::string of = std::to_string(cleared) + "/" + std::to_string(result.seeds.size());
    // Both lists run in the order of `result.seeds`, so the second number of frames and the second
    // of balls lost belong to the same seed.
    const std::string frames = Numbers(result, &SeedResult::frames);
    const std::string lost = Numbers(result, &SeedResult::ballsLost);
    if (ja) {
        return "オートプレイ：クリア " + of + "  フレーム " + frames + "  ミス " + lost;
    }
    return "Autoplayer: cleared " + of + "  frames " + frames + "  balls lost " + lost;
}

// Takes the grid's indices, counted from 0, and adds 1 to each: column 11, row 3 reads "row 4,
// column 12". The arguments come column first while the text names the row first.
std::string CellName(int column, int row, const std::string& language) {
    if (language == "ja") {
        return std::to_string(row + 1) + " 行 " + std::to_string(column + 1) + " 列";
    }
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}
