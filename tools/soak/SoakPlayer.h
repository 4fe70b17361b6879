// Seeded random buttons that still get somewhere: through the menus to every stage, launching, steering
// after the ball, pausing, dropping the ball on purpose, returning to the title, and now and then mashing.
// Half the stages are steered by the stage checker's autoplayer instead, so that stages are also cleared.
#pragma once

#include <cstdint>

#include "game/GameState.h"
#include "stagecheck/AutoPlayer.h"

class SoakPlayer {
  public:
    explicit SoakPlayer(std::uint64_t seed) : random_(seed), firstStage_(static_cast<int>(seed % 8)) {}
    // The buttons for the next frame, decided from the state the last frame left.
    unsigned int Decide(const GameState& state);

  private:
    std::uint64_t random_;
    unsigned int held_ = 0;
    int holdFor_ = 0;      // frames the buttons in held_ stay down
    int stageWanted_ = -1; // the stage the menu is being steered to
    int firstStage_;       // runs with neighbouring seeds start at different stages
    int stagesAsked_ = 0;
    int aim_ = 0; // where under the ball the bar aims, so that the rebounds vary
    bool playing_ = false;
    bool skilled_ = false; // this stage is steered by the autoplayer
    AutoPlayer autoPlayer_;

    std::uint64_t Next();
    int Below(int bound); // 0 .. bound-1
    bool Chance(int perMille);
    unsigned int Hold(unsigned int buttons, int frames);
    unsigned int Press(unsigned int buttons); // a short press, so that the next one is new again
    unsigned int Menu(const GameState& state);
    unsigned int Play(const GameState& state);
};
