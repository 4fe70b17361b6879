// Scripted buttons: which buttons are held in which frames, as `FRAME BUTTONS` lines of text.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "platform/FrameInput.h"

// One line of the script: from `frame` on, until the next step, these are held.
struct InputStep {
    int frame = 0;
    FrameInput held;
};

struct InputScript {
    std::vector<InputStep> steps; // strictly increasing frames
};

// Where a text file goes wrong, both counted from 1, and what is wrong there.
struct TextFault {
    int line = 0;
    int column = 0;
    std::string what;
};

// A word of a line, up to a `#` comment, and the column it starts in.
struct ScriptWord {
    std::string text;
    int column = 0;
};
std::vector<ScriptWord> SplitScriptLine(const std::string& line);

// "NAME:LINE:COLUMN: WHAT", the form compilers use, so editors can jump to it.
std::string DescribeFault(const std::string& sourceName, const TextFault& fault);
// A piece of the file in quotes for a fault's line: at most a few dozen characters, each printable, so
// that a line of a hostile file can neither flood the terminal nor send it control codes.
std::string Excerpt(const std::string& text);

// No line a script or a recording needs comes near this; a longer one is a fault.
constexpr std::size_t MaxScriptLineBytes = 1024;
// Reads the next line of `in` into `line`, without its line end; false at the end of the text. A line
// longer than MaxScriptLineBytes sets `tooLong` and is read no further, so no line is ever held whole.
bool ReadScriptLine(std::istream& in, std::string& line, bool& tooLong);
// The fault of such a line.
void LineTooLong(TextFault& fault);
// The most steps `bytes` of script can hold, for reserving them: frames differ, and each line holds
// at least its frame's digits, a blank and a button.
std::size_t MostStepsIn(std::size_t bytes);

// Adds one line (without its line end) to `script`: `FRAME BUTTONS`, BUTTONS being `-` or names joined
// by `+` from A B Up Down Left Right L Esc Close; `#` starts a comment, and a blank line adds nothing.
// On a bad line returns false with `fault` set (its line left as it was).
bool AddScriptLine(const std::string& line, InputScript& script, TextFault& fault);

// Reads a whole script. On a bad line returns false with an error naming `sourceName`, the line and
// the column. `firstLine`, when given, was read from `in` already.
bool ParseInputScript(std::istream& in, const std::string& sourceName, InputScript& script,
                      std::string& error, const std::string* firstLine = nullptr);

// The script line that holds `held` from `frame` on, with its line end; ParseInputScript reads it back.
std::string FormatInputStep(int frame, const FrameInput& held);

// The pad bits a script can name; the others are never read by the game.
unsigned int ScriptablePadBits(unsigned int padBits);

// What is held in `frame`: the last step at or before it; nothing before the first step. Once a step
// has asked for Close, every later frame reports it too, as the window stays closed.
FrameInput InputAt(const InputScript& script, int frame);
