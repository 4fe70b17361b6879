// Stage sets: a folder holding stage1.txt to stage8.txt, and optionally tunes named as the game's and a
// set.ini with a title and an author. A set is checked whole before it is played; then the game's reads
// of its stages, and of each tune the set brings, go to the set's files.
#pragma once

#include <string>
#include <vector>

#include "game/StageTable.h"

struct StageSet {
    std::string folder; // as given
    std::string title;  // from set.ini, else the folder's name
    std::string author; // from set.ini; may be empty
    // From set.ini's `stage1` to `stage8`; empty for a stage it does not name.
    std::string stageNames[StageCount];
    // The game's data files the set brings its own of, as the game names them ("./data/stage3.txt").
    std::vector<std::string> files;
};

// The set's file that stands for the game's `gamePath`: FOLDER/ and the name after "./data/".
std::string SetFileFor(const std::string& folder, const std::string& gamePath);

// Reads the set in `folder` as the game would play it: each stage as the game reads a stage, each tune
// named as one of the game's as the game plays a tune, and set.ini. False with `message` one line naming
// the first file at fault, or the folder when it is none.
bool ReadStageSet(const std::string& folder, StageSet& set, std::string& message);

// Sends the game's reads of the set's files there, and names the stages as the set does; every other
// file is the game's own again.
void PlayStageSet(const StageSet& set);
// The game's own stages and tunes again.
void PlayGameStages();
