// A recording to watch or race, read and checked against this game, and the line a record's file holds.
#pragma once

#include <string>

#include "besttimes/RecordEntry.h"
#include "recording/RecordingFile.h"

// Reads the recording at `path` as --watch and --race take one: a recording (no bare input script) that
// this game can play back, its rules and its data. False with one line in `error` (the line and column of
// a fault, or what differs) when it cannot.
bool LoadPlayableRecording(const std::string& path, Recording& recording, std::string& error);

// A record's file tells its record's line (RecordEntry.h); false for any other recording.
bool ReadRecordLine(const std::string& path, RecordEntry& entry);
