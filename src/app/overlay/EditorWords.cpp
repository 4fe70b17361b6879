// The editor's lines.
#include "app/overlay/EditorWords.h"

#include "app/overlay/Words.h"

namespace {

constexpr Words Notes[] = {
    {"Saved ", "保存しました "},
    {" (changed)", "（変更あり）"},
    {"Space place  Del clear  Ctrl+Z/Y undo/redo  Ctrl+S save  F5 play  F6 test",
     "Space 置く Del 消す Ctrl+Z/Y 戻す/やり直し Ctrl+S 保存 F5 遊ぶ F6 テスト"},
    {"The autoplayer plays the stage on seeds 1 to 3...", "オートプレイ中（シード 1〜3）…"},
    {"The autoplayer needs a block to break and none walled in",
     "オートプレイには壊せるブロックが要り、閉じ込めは不可"},
    {"F6 needs zembrak-stagecheck beside the game; build it",
     "F6 にはゲームの隣の zembrak-stagecheck が必要"},
    {"F5 plays the edit only in a run that is not recorded", "記録中のプレイでは F5 は使えません"},
    {"An edit not saved is kept in ", "保存されなかった編集が "},
    {"Took the edit kept in ", "次の編集を読み込みました："},
};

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

std::string EditorSaid(EditorNote note, const std::string& name, const std::string& language) {
    // What follows the name.
    const Words after = note == EditorRescued ? Words{": Ctrl+R takes it", " にあります（Ctrl+R で読み込む）"}
                        : note == EditorTookRescued ? Words{"; Ctrl+S saves it", "（Ctrl+S で保存）"}
                                                    : Words{"", ""};
    return Notes[note].In(language) + name + after.In(language);
}

std::string VerdictLine(const StageLayout& layout, const std::string& language) {
    const bool ja = language == "ja";
    if (layout.breakable == 0) {
        return ja ? "壊せるブロックがありません：すぐにクリアになります"
                  : "No block to break: the stage is cleared at once";
    }
    std::string line = std::to_string(layout.breakable) + (ja ? " 個を壊す:" : " to break:");
    for (int kind = 1; kind <= 9; ++kind) {
        if (kind != 6 && layout.countByKind[kind] > 0) {
            line += " " + std::to_string(kind) + "x" + std::to_string(layout.countByKind[kind]);
        }
    }
    const struct {
        std::size_t count;
        Words words;
    } notes[] = {
        {static_cast<std::size_t>(layout.countByKind[6]), {"metal", "メタル"}},
        {layout.overlaps.size(), {"overlap", "重なり"}},
        {layout.pastRightEdge.size(), {"past the edge", "はみ出し"}},
        {layout.walledIn.size(), {"walled in", "閉じ込め"}},
    };
    for (const auto& note : notes) {
        if (note.count > 0) {
            line += std::string("  ") + note.words.In(language) + " " + std::to_string(note.count);
        }
    }
    return line;
}

std::string AutoplayLine(const AutoplayResult& result, const std::string& language) {
    const bool ja = language == "ja";
    if (result.seeds.empty()) {
        return (ja ? "オートプレイ：" : "Autoplayer: ") + result.problem;
    }
    int cleared = 0;
    for (const SeedResult& seed : result.seeds) {
        cleared += seed.cleared ? 1 : 0;
    }
    const std::string of = std::to_string(cleared) + "/" + std::to_string(result.seeds.size());
    const std::string frames = Numbers(result, &SeedResult::frames);
    const std::string lost = Numbers(result, &SeedResult::ballsLost);
    if (ja) {
        return "オートプレイ：クリア " + of + "  フレーム " + frames + "  ミス " + lost;
    }
    return "Autoplayer: cleared " + of + "  frames " + frames + "  balls lost " + lost;
}

std::string CellName(int column, int row, const std::string& language) {
    if (language == "ja") {
        return std::to_string(row + 1) + " 行 " + std::to_string(column + 1) + " 列";
    }
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}
