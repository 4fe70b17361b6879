// The grid and its undo history.
#include "editor/StageEdit.h"

#include <algorithm>
#include <cstring>

// Set writes the grid at once and records the old and new kind, either in the open stroke or
// through Push as a one-cell step. Undo and Redo first close an open stroke, then move one step
// between the two stacks, writing its before or after values. Push empties the redo stack, because
// its steps were recorded against a grid the new step has changed.
bool EditGrid::operator==(const EditGrid& other) const {
    return std::memcmp(cells, other.cells, sizeof cells) == 0;
}

StageEdit::StageEdit(const EditGrid& start) : grid_(start), saved_(start) {}

void StageEdit::BeginStroke() {
    EndStroke();
    inStroke_ = true;
}

void StageEdit::EndStroke() {
    inStroke_ = false;
    if (!stroke_.empty()) {
        Push(std::move(stroke_));
        // A moved-from vector has unspecified contents, so it is emptied before the next stroke
        // uses it.
        stroke_.clear();
    }
}

bool StageEdit::Set(int column, int row, int kind) {
    if (column < 0 || column >= GridColumns || row < 0 || row >= GridRows || kind < 0 || kind > 9) {
        return false;
    }
    int& cell = grid_.cells[column][row];
    if (cell == kind) {
        return false;
    }
    const CellChange change{column, row, cell, kind};
    cell = kind;
    if (inStroke_) {
        stroke_.push_back(change);
    } else {
        Push(Step{change});
    }
    return true;
}

void StageEdit::Push(Step step) {
    undone_.clear();
    done_.push_back(std::move(step));
    if (done_.size() > UndoDepth) {
        done_.erase(done_.begin());
    }
}

bool StageEdit::Undo() {
    EndStroke();
    if (done_.empty()) {
        return false;
    }
    Step step = std::move(done_.back());
    done_.pop_back();
    // Back to front: a stroke that passed a cell twice leaves it as it first was.
    for (auto it = step.rbegin(); it != step.rend(); ++it) {
        grid_.cells[it->column][it->row] = it->before;
    }
    undone_.push_back(std::move(step));
    return true;
}

bool StageEdit::Redo() {
    // Closing a non-empty stroke goes through Push, which empties the redo stack, so Redo then
    // returns false.
    EndStroke();
    if (undone_.empty()) {
        return false;
    }
    Step step = std::move(undone_.back());
    undone_.pop_back();
    for (const CellChange& change : step) {
        grid_.cells[change.column][change.row] = change.after;
    }
    done_.push_back(std::move(step));
    return true;
}
