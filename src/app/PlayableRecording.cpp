// Reading a recording to watch or race, checked against this game's rules and data, and a record's line.
#include "app/PlayableRecording.h"

#include <fstream>
#include <iterator>

// A record's file tells the frame its stage (or run) started in, which stage it is and its time; any other
// recording shows from its first frame.
bool ReadRecordLine(const std::string& path, RecordEntry& entry) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Recording recording;
    std::string error;
    return ParseRecordEntry(text, path, entry, recording, error);
}

bool LoadPlayableRecording(const std::string& path, Recording& recording, std::string& error) {
    InputFile file;
    if (!LoadInputFile(path, file, error)) {
        return false;
    }
    if (!file.isRecording) {
        error =
            path + " is an input script, not a recording: it has no seed (zembrak-replay --input plays it)";
        return false;
    }
    error = RecordingMismatch(path, file.recording, IdentifyData());
    if (!error.empty()) {
        return false;
    }
    recording = std::move(file.recording);
    return true;
}
