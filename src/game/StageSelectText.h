// The stage-select menu's text: the eight stage lines and the help on the controls.
#pragma once

struct TextLine {
    int y;
    const char* text;
};

constexpr int HelpLineCount = 6;

// The help below the stage list, in the game's own Japanese; the gaps are ideographic spaces.
inline constexpr TextLine HelpLines[HelpLineCount] = {
    {144, "・操作"},
    {160, "←→　　：バーの移動"},
    {176, "Ｚ　　　：玉の発射"},
    {192, "Ｚ＋←→：バーの高速移動"},
    {208, "Ｘ　　　：ポーズ画面"},
    {224, "Ｑ　　　：自爆"},
};

// The stage lines at y = 16 * stage, the chosen one drawn again in light red, then the help.
void DrawStageSelectText(int menuCursor);
