// What the layer and its panels know of the race around the game: the records and their keeper, the
// viewer a record is watched in, and the game's mode, which only a new start of the game changes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class DailyStageMaker;
class RecordKeeper;

struct RaceSession {
    RecordKeeper* keeper = nullptr; // none: no records in this game
    bool stagesInARow = false;      // this game is a run of stages
    bool watching = false;          // a recording is watched: the mode stays the recording's
    // The options a viewer of a record starts with, besides --watch: the data and stages played here.
    std::vector<std::string> viewerOptions;
    pid_t viewer = -1;   // a viewer of a record, while it runs
    std::string viewing; // what it shows, for the records screen
    // Asked for: start the game again as a run (1) or with single stages (0); -1: not asked.
    int restartInARow = -1;
    // Asked for with it: the stage file the game starts again with as its first stage; empty for none.
    std::string restartStage;
    // And the recording whose ghost it races; empty for none.
    std::string restartRace;
    // The maker of the stage of the day; none: no stage of the day in this game.
    DailyStageMaker* daily = nullptr;
    bool playDailyWhenMade = false; // the player asked for it before it was there
};
