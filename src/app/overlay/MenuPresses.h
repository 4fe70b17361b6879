// Taking the game to a screen by pressing its own buttons, as a player would: the layer's way to start
// the stage being edited and to come back from it without touching the rules. One press a frame, each
// let go in the next frame, so every press is a new one for the game.
#pragma once

// Where the presses are to take the game.
enum class MenuGoal {
    None,
    FirstStage, // Stage1 started: through the title and the stage select
    Title,      // back on the title: through the pause menu, or past a game over or a clear
};

// What the presses look at: the game as its last frame left it.
struct MenuView {
    int screen = 0;  // a Screen
    int overlay = 0; // an Overlay
    int menuCursor = 0;
};

class MenuPresses {
  public:
    void Go(MenuGoal goal);
    MenuGoal Goal() const { return goal_; }
    // The pad bits the game reads in this frame, `view` being the game after the last one. Once the
    // goal is reached it is None again and the player's own buttons count (0 is returned).
    unsigned int Next(const MenuView& view);

  private:
    MenuGoal goal_ = MenuGoal::None;
    bool pressedLast_ = false;
    // FirstStage: the stage select's A has been pressed, so the stage on screen is the one it started.
    bool startedStage_ = false;
};
