// The eight stages: the menu line, the stage file and the tune that loops while it is played.
#pragma once

struct StageEntry {
    const char* name;
    const char* file;
    const char* tune;
};

constexpr int StageCount = 8;

inline constexpr StageEntry StageTable[StageCount] = {
    {"Stage1", "./data/stage1.txt", "./data/sol_forest004.mid"},
    {"Stage2", "./data/stage2.txt", "./data/sol_forest006.mid"},
    {"Stage3", "./data/stage3.txt", "./data/sol_cave018.mid"},
    {"Stage4", "./data/stage4.txt", "./data/sol_cave022.mid"},
    {"Stage5", "./data/stage5.txt", "./data/sol_forest005.mid"},
    {"Stage6", "./data/stage6.txt", "./data/sol_cave024.mid"},
    {"Stage7", "./data/stage7.txt", "./data/sol_cave004.mid"},
    {"Stage8", "./data/stage8.txt", "./data/nm119.mid"},
};

constexpr const char* GameOverTune = "./data/sol_piano001.mid";
constexpr const char* ClearTune = "./data/sol_fanfare001.mid";
