// A record as it is kept: the recording of the run that set it, whose second line, a comment to the
// recording's readers, says what the record is. `zembrak --watch` plays the file as it stands.
#pragma once

#include <string>

#include "recording/RecordingFile.h"

enum class RecordKind { Stage, Run };

struct RecordEntry {
    RecordKind kind = RecordKind::Stage;
    std::string key; // the stage file's hash, or the run's over its eight stages
    int stage = 0;   // 0 to 7 for a stage; 0 for a run
    int frames = 0;
    int ballsLost = 0;
    int startFrame = 0; // the recording's frame in which the stage (the run's first) started
};

// True when `a` beats `b`: fewer frames, or as many with fewer balls lost.
bool Beats(const RecordEntry& a, const RecordEntry& b);

// The whole file: the recording with the record's line after its first.
std::string FormatRecordEntry(const RecordEntry& entry, const Recording& recording);

// Reads a record file's text. False with one line in `error` (naming `sourceName`, the line and the
// column where it can) when the record line or the recording is damaged.
bool ParseRecordEntry(const std::string& text, const std::string& sourceName, RecordEntry& entry,
                      Recording& recording, std::string& error);

// Reads the record file at `path` as recordings are read: never waiting on it (a FIFO, a device) and only
// a regular file of at most 16 MB. False with one line in `error`, naming `sourceName`, when it cannot be
// read or holds no record.
bool LoadRecordEntry(const std::string& path, const std::string& sourceName, RecordEntry& entry,
                     Recording& recording, std::string& error);
