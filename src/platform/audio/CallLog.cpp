// Keeps the call log of the headless tools; every call comes from the game thread, so no lock is needed.
#include "platform/audio/CallLog.h"
#include "platform/audio/CallRecording.h"

namespace {
SoundCallLog* activeLog = nullptr;
}

void SetSoundCallLog(SoundCallLog* log) {
    activeLog = log;
}

void RecordSoundCall(int handle) {
    if (activeLog) {
        activeLog->sounds.push_back(handle);
    }
}

void RecordMusicStart(const char* path, int playType) {
    if (activeLog) {
        activeLog->music.push_back(MusicCall{true, path ? path : "", playType});
    }
}

void RecordMusicHalt() {
    if (activeLog) {
        activeLog->music.push_back(MusicCall{false, "", 0});
    }
}
