// The pointer's pad bits from what it did since the last reading, on a menu or steering the bar.
#include "platform/sdl/PointerReading.h"

namespace {

// The entry of the menu a frame point lies in; -1 for none.
int MenuEntryAt(const std::vector<PointerMenuEntry>& menu, FramePoint at) {
    for (std::size_t i = 0; i < menu.size(); ++i) {
        const PointerMenuEntry& e = menu[i];
        if (at.x >= e.x && at.x < e.x + e.width && at.y >= e.y && at.y < e.y + e.height)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

bool PointerReading::Tell(int bar, bool nowPlaying, bool nowPaused) {
    barX = bar;
    const bool wasPlaying = playing, wasPaused = paused;
    playing = nowPlaying;
    paused = nowPaused;
    // A new stage or a return from the pause waits for the pointer to move before it steers.
    if (playing && !wasPlaying)
        steers = false;
    return paused != wasPaused;
}

void PointerReading::Moved(bool mouseSteering) {
    movedSinceRead = true;
    if (playing && mouseSteering)
        steers = true;
}

void PointerReading::SetMenu(const PointerMenuEntry* entries, int count, int cursor) {
    const bool same = static_cast<int>(menu.size()) == count;
    if (!same)
        menuPointer = MenuPointerState{};
    menu.assign(entries, entries + (count > 0 ? count : 0));
    menuCursor = cursor;
}

unsigned int PointerReading::Read(FramePoint at, bool leftButton, bool rightButton,
                                  unsigned int keyAndPadBits) {
    // The keys or the pad steering take over from the pointer until it moves again.
    if (keyAndPadBits & (PadLeft | PadRight))
        steers = false;
    PointerState pointer;
    pointer.frameX = at.x;
    pointer.leftButton = leftButton;
    pointer.rightButton = rightButton;
    pointer.steers = steers && playing;
    const bool moved = movedSinceRead, clicked = clickedSinceRead;
    movedSinceRead = clickedSinceRead = false;
    if (menu.empty())
        return PointerBits(pointer, barX, keyAndPadBits);
    // On a menu the left button chooses the entry it is clicked on, not whichever the cursor is on.
    pointer.leftButton = false;
    MenuPointerInput in;
    in.entryUnder = MenuEntryAt(menu, clicked ? clickedAt : at);
    in.moved = moved;
    in.clicked = clicked;
    in.cursor = menuCursor;
    in.count = static_cast<int>(menu.size());
    in.otherBits = keyAndPadBits;
    return PointerBits(pointer, barX, keyAndPadBits) | MenuPointerBits(menuPointer, in);
}
