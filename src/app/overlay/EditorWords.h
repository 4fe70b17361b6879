// What the stage editor says, in both of the game's languages: the checker's verdict in a line, the
// autoplayer's result, the cell under the cursor and the editor's short notes.
#pragma once

#include <string>
#include <vector>

#include "editor/AutoplayRun.h"
#include "stageset/StageLayout.h"

enum EditorNote {
    EditorSaved,       // followed by the file's name
    EditorChanged,     // after the file's name, while the edit is not saved
    EditorHelp,        // the keys, when there is nothing else to say
    EditorAutoplaying, // while the autoplayer plays
    EditorNotPlayable, // F6 on a stage the autoplayer cannot play
    EditorNoChecker,   // F6 without the checker beside the game
    EditorRecording,   // F5 while the run is being recorded
    EditorRescued,     // followed by the name of the file holding an edit not saved, and how to take it
    EditorTookRescued, // followed by the name of the file whose edit was taken
    EditorShared,      // Ctrl+L in the page: the edit's link is under the game
};

std::string EditorSaid(EditorNote note, const std::string& language);
// A note followed by a name, and what follows the name: "An edit not saved is kept in NAME: Ctrl+R takes it".
std::string EditorSaid(EditorNote note, const std::string& name, const std::string& language);

// Blocks to break and their kinds, metal, overlaps, blocks past the edge and blocks walled in, in words
// ("44 blocks to break: 8 plain, 6 take two hits, ...; 12 metal; 1 overlap at row 3, column 7"); or that
// the stage has no block to break and is cleared at once.
std::string VerdictLine(const StageLayout& layout, const std::string& language);

// The verdict broken into the editor's two lines of `VerdictWidth` pixels (the last cut with "…" were it
// longer), measured as the screen draws text.
constexpr int VerdictWidth = 624;
std::vector<std::string> VerdictLines(const StageLayout& layout, const std::string& language);

// The palette's kind (0 the eraser, 1 to 9 the blocks) by its name, and what it does.
std::string KindLine(int kind, const std::string& language);

// The autoplayer's three seeds: how many cleared, the frames and the balls lost of each.
std::string AutoplayLine(const AutoplayResult& result, const std::string& language);

// "row 4, column 12", counted from 1 as the checker counts them.
std::string CellName(int column, int row, const std::string& language);
