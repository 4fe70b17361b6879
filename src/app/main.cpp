// The game's executable: the game on the real window, audio device and pad.
#include "game/RunGame.h"

int main() {
    return RunGame(GameRunOptions{});
}
