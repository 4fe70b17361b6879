// The stage being edited: its grid of kinds, and every change to it as a step that can be undone and
// done again.
#pragma once

#include <cstddef>
#include <vector>

#include "game/GameState.h"

// Kinds as the stage file holds them: 0 an empty cell, 1 to 9 the block kinds.
struct EditGrid {
    int cells[GridColumns][GridRows] = {};
    bool operator==(const EditGrid& other) const;
};

class StageEdit {
  public:
    // Far more than the 100 steps a player may want back; each step holds only the cells it changed.
    static constexpr std::size_t UndoDepth = 1000;

    explicit StageEdit(const EditGrid& start = EditGrid{});

    const EditGrid& Grid() const { return grid_; }
    int At(int column, int row) const { return grid_.cells[column][row]; }

    // A drag paints many cells as one step: from the press to the release.
    void BeginStroke();
    void EndStroke();
    // Puts `kind` (0 clears) in the cell; outside a stroke that is a step of its own. False when the cell
    // already held it.
    bool Set(int column, int row, int kind);

    bool Undo();
    bool Redo();
    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    std::size_t UndoSteps() const { return done_.size(); }

    // Whether the grid differs from the one last saved (or opened).
    bool Changed() const { return !(grid_ == saved_); }
    void MarkSaved() { saved_ = grid_; }

  private:
    struct CellChange {
        int column;
        int row;
        int before;
        int after;
    };
    using Step = std::vector<CellChange>;
    void Push(Step step);

    EditGrid grid_;
    EditGrid saved_;
    std::vector<Step> done_; // oldest first
    std::vector<Step> undone_;
    Step stroke_;
    bool inStroke_ = false;
};
