// Recordings of whole runs: a small header (rules, seed, mode, data) before the same `FRAME BUTTONS` lines a
// replay script holds, closed by an `end` line, so a file cut short is told from a whole one.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "recording/DataIdentity.h"
#include "recording/InputScript.h"

// A recording's first line is this word and the format's number. A plain script can never start so,
// as the script reader would take the word for a bad frame number.
constexpr const char* RecordingMagic = "zembrak-recording";
constexpr int RecordingFormat = 1;

struct Recording {
    int rules = 0;
    std::uint32_t seed = 0;
    // Played as a run of stages (a `mode run` line); files without the line hold single stages.
    bool stagesInARow = false;
    DataIdentity data;
    InputScript script;
    int endFrame = 0;     // the pass of the frame loop in which the run ended: the count of whole frames
    std::string endState; // StateFingerprint after the last whole frame; "-" when there was none
};

// What a file of buttons holds: a plain script (only `recording.script` is set) or a whole recording.
struct InputFile {
    bool isRecording = false;
    Recording recording;
};

// Reads either kind, told apart by the first line. On a fault returns false with a one-line error
// naming `sourceName`, the line and the column.
bool ReadInputFile(std::istream& in, const std::string& sourceName, InputFile& file, std::string& error);
// The same from a file on disk; also a line when it cannot be opened.
bool LoadInputFile(const std::string& path, InputFile& file, std::string& error);

// The whole text of a recording, as ReadInputFile reads it back.
std::string FormatRecording(const Recording& recording);

// Why this game cannot play `recording` back (one line naming the difference), or empty when it can.
std::string RecordingMismatch(const std::string& sourceName, const Recording& recording,
                              const DataIdentity& now);
