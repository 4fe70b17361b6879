// Loading, checking and playing back a recording in the real window.
#include "app/RunWatcher.h"

#include <cstdio>
#include <filesystem>
#include <iterator>

#include "app/StageNames.h"
#include "app/overlay/Words.h"
#include "besttimes/RecordEntry.h"
#include "besttimes/RunClock.h"
#include "platform/sdl/InputTap.h"

namespace {

constexpr Words AllEight{"all eight stages", "全8ステージ"};

} // namespace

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
    // `user` is the watcher that Start handed over, so this object must stay in place until Finish
    // takes the callback away.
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
