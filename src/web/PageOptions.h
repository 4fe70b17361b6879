// What the page's address asks of the game (the shell turns its query into these arguments).
#pragma once

#include <cstdint>
#include <string>

#include "app/CommandLine.h"

struct PageOptions {
    bool seedGiven = false;
    std::uint32_t seed = 0; // --seed N: a run that can be played again headless
    std::string watchPath;  // --watch FILE: a recording in the page's files, watched instead of played
    std::string stagePath;  // --stage FILE: a stage in the page's files (a link's), played as stage 1
    std::string stageSet;   // --stages FOLDER: a stage set in the page's files (a link's), played whole
    bool dump = false;      // --dump: keep every frame's dump line for zembrak_dump
    int speed = 1;          // --speed N: a watched run goes N frames an animation frame (1 to 64)
    // The desktop's own options a page starting again takes with it: --run, --stage FILE and --race FILE
    // (files in the page's own, kept files); and --lang auto|ja|en, over the settings for this page.
    CommandLine game;
};

// False with `error` set to one line for an unknown argument or a bad seed.
bool ParsePageOptions(int argc, const char* const* argv, PageOptions& options, std::string& error);
