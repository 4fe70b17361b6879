// The volume scale of the sound effects: 0 to 255, linear in power, turned into an amplitude gain.
#include "platform/audio/SoundLevel.h"

#include <cmath>

int LevelFromVolume(int volume) {
    if (volume > 255) {
        volume = 255;
    }
    if (volume <= 0) {
        return SilentLevel;
    }
    const int level = static_cast<int>(std::trunc(1000.0 * std::log10(volume / 255.0)));
    return level < SilentLevel ? SilentLevel : level;
}

float GainFromLevel(int level) {
    if (level <= SilentLevel) {
        return 0.0f;
    }
    return static_cast<float>(std::pow(10.0, level / 2000.0));
}
