// Taking the game to a screen by pressing its own buttons, as a player would: the layer's way to start
// the stage being edited and to come back from it, to try a stage again and to leave one for the title,
// without touching the rules, so that a recording stays a script of buttons. One press a frame, each
// let go in the next frame, so every press is a new one for the game.
#pragma once

// Where the presses are to take the game.
enum class MenuGoal {
    None,
    Stage, // a stage started afresh: through the title and the stage select
    Title, // back on the title: through the pause menu, or past a game over or a clear
};

// What the presses look at: the game as its last frame left it.
struct MenuView {
    int screen = 0;  // a Screen
    int overlay = 0; // an Overlay
    int menuCursor = 0;
};

class MenuPresses {
  public:
    // `stage` (0 to 7) is the stage to start, for MenuGoal::Stage.
    void Go(MenuGoal goal, int stage = 0);
    MenuGoal Goal() const { return goal_; }
    // The pad bits the game reads in this frame, `view` being the game after the last one. Once the
    // goal is reached it is None again and the player's own buttons count (0 is returned).
    unsigned int Next(const MenuView& view);

  private:
    MenuGoal goal_ = MenuGoal::None;
    bool pressedLast_ = false;
    int stage_ = 0;
    // Stage: the stage select's A has been pressed, so the stage on screen is the one it started.
    bool startedStage_ = false;
};
