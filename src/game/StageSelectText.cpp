// Drawing the stage-select menu's text.
#include "game/StageSelectText.h"

#include "game/StageTable.h"
#include "platform/Draw.h"

void DrawStageSelectText(int menuCursor) {
    for (int stage = 0; stage < StageCount; ++stage) {
        const int y = 16 * stage;
        DrawTextLine(0, y, StageTable[stage].name, ColorOf(255, 255, 255), 0);
        // Drawn twice rather than once in red: the second colour covers the first glyph for glyph.
        if (stage == menuCursor) {
            DrawTextLine(0, y, StageTable[stage].name, ColorOf(255, 128, 128), 0);
        }
    }
    for (const TextLine& line : HelpLines) {
        DrawTextLine(0, line.y, line.text, ColorOf(255, 255, 255), 0);
    }
}
