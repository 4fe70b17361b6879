// A record of the game's sound and music calls, for the headless tools that report them frame by frame.
#pragma once

#include <string>
#include <vector>

struct MusicCall {
    bool start = false;  // false: HaltMusic
    std::string path;
    int playType = 0;
};

struct SoundCallLog {
    std::vector<int> sounds;  // the handle of each StartSound, -1 included
    std::vector<MusicCall> music;
};

// Every later StartSound, StartMusic and HaltMusic is appended to `log`; nullptr stops recording.
void SetSoundCallLog(SoundCallLog* log);
