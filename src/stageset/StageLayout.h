// What a stage's grid holds: blocks by kind, overlapping blocks, and breakable blocks the ball cannot reach.
#pragma once

#include <string>
#include <vector>

#include "game/GameState.h"

struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

struct StageLayout {
    int countByKind[10] = {}; // index = kind; 0 counts the empty cells
    int breakable = 0;        // what BlocksLeft starts at
    // Left cell of each pair of blocks side by side in neighbouring columns, which share 24 pixels.
    std::vector<Cell> overlaps;
    // Blocks in column 25, which reach 16 pixels past the right edge of the field.
    std::vector<Cell> pastRightEdge;
    // Breakable blocks that no ball position reachable from below the grid touches.
    std::vector<Cell> walledIn;
};

// Reads a stage file with the game's own parser. False with `message` naming the fault.
// `lfOnly` tells whether the rows end in LF alone instead of the format's CR LF.
bool ReadStageFile(const std::string& path, int (&grid)[GridColumns][GridRows], bool& lfOnly,
                   std::string& message);

StageLayout AnalyseStage(const int (&grid)[GridColumns][GridRows]);

// Flood fill of the ball's centre over the field from below the grid, where only unbreakable blocks
// stand in the way; a breakable block is reachable when a reached centre puts the ball's 6 x 6 box
// over it.
std::vector<Cell> FindWalledInBlocks(const int (&grid)[GridColumns][GridRows]);
