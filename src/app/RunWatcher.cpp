// Loading, checking and playing back a recording in the real window.
#include "app/RunWatcher.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/StageNames.h"
#include "app/overlay/Words.h"
#include "besttimes/RecordEntry.h"
#include "besttimes/RunClock.h"
#include "platform/sdl/InputTap.h"

namespace {

constexpr Words AllEight{"all eight stages", "全8ステージ"};

} // namespace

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

bool RunWatcher::Load(const std::string& path, std::string& error) {
    Recording recording;
    if (!LoadPlayableRecording(path, recording, error)) {
        return false;
    }
    path_ = path;
    recording_ = std::move(recording);
    isRecord_ = ReadRecordLine(path, record_);
    firstShown_ = isRecord_ ? record_.startFrame : 0;
    return true;
}

FrameInput RunWatcher::Source(int frame, void* user) {
    return InputAt(static_cast<const RunWatcher*>(user)->recording_.script, frame);
}

std::string RunWatcher::Name(const std::string& language) const {
    // A record's file is named by a hash; the window names the set, the stage and the time instead.
    if (!isRecord_)
        return std::filesystem::path(path_).filename().string();
    const std::string what =
        record_.kind == RecordKind::Run ? AllEight.In(language) : StageDisplayName(record_.stage, language);
    return SetDisplayName(language) + " - " + what + " - " + FormatPlayTime(record_.frames);
}

void RunWatcher::Start(const std::string& language) {
    name_ = Name(language);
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
