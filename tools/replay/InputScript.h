// The scripted buttons of a replay: which buttons are held in which frames, read from a small text file.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "platform/headless/Headless.h"

// One line of the script: from `frame` on, until the next step, these are held.
struct InputStep {
    int frame = 0;
    HeadlessInput held;
};

struct InputScript {
    std::vector<InputStep> steps; // strictly increasing frames
};

// Reads lines `FRAME BUTTONS`, BUTTONS being `-` or names joined by `+` from
// A B Up Down Left Right L Esc Close; `#` starts a comment. On a bad line returns false with an
// error naming `sourceName` and the line number.
bool ParseInputScript(std::istream& in, const std::string& sourceName, InputScript& script,
                      std::string& error);

// The script line that holds `held` from `frame` on, with its line end; ParseInputScript reads it back.
std::string FormatInputStep(int frame, const HeadlessInput& held);

// What is held in `frame`: the last step at or before it; nothing before the first step. Once a step
// has asked for Close, every later frame reports it too, as the window stays closed.
HeadlessInput InputAt(const InputScript& script, int frame);
