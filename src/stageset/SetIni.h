// A stage set's set.ini: `key = value` lines naming the set's title, its author and each of its stages.
#pragma once

#include <string>

#include "game/StageTable.h"

struct SetIni {
    std::string title;
    std::string author;
    std::string stageNames[StageCount]; // `stage1` to `stage8`; empty where the file names none
};

// Reads the text of set.ini: `title`, `author`, `stage1` to `stage8`, blank lines and `#` comments;
// other keys are skipped, so a set made for a later (or an earlier) version still reads. False with `error`
// ("line 3: ...") for a line that is not `key = value`, or a title, an author or a stage's name too long for
// one line of the screen.
bool ParseSetIni(const std::string& text, SetIni& ini, std::string& error);
