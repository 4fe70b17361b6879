// Loading, checking and playing back a recording in the real window.
#include "app/RunWatcher.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "besttimes/RecordEntry.h"
#include "platform/sdl/InputTap.h"

namespace {

// A record's file tells the frame its stage (or run) started in; any other recording shows from its first.
int FirstFrameShown(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RecordEntry entry;
    Recording recording;
    std::string error;
    return ParseRecordEntry(text, path, entry, recording, error) ? entry.startFrame : 0;
}

} // namespace

bool RunWatcher::Load(const std::string& path, std::string& error) {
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
    path_ = path;
    name_ = std::filesystem::path(path).filename().string();
    recording_ = std::move(file.recording);
    firstShown_ = FirstFrameShown(path);
    return true;
}

FrameInput RunWatcher::Source(int frame, void* user) {
    return InputAt(static_cast<const RunWatcher*>(user)->recording_.script, frame);
}

void RunWatcher::Start() {
    WatchInput(Source, this, name_.c_str());
    WatchFromFrame(firstShown_);
}

void RunWatcher::Finish() const {
    WatchInput(nullptr, nullptr, nullptr);
    if (end_.framesDone < recording_.endFrame) {
        return; // ended early with Escape or a closed window
    }
    const std::string state = end_.State();
    if (end_.framesDone != recording_.endFrame || state != recording_.endState) {
        std::fprintf(stderr,
                     "zembrak: %s: the run watched ended after %d frames in state %s, not after %d in %s as "
                     "recorded\n",
                     path_.c_str(), end_.framesDone, state.c_str(), recording_.endFrame,
                     recording_.endState.c_str());
    }
}
