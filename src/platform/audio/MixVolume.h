// The player's volumes, 0 to 100, as gains on the mixer's output.
#pragma once

// Squared, so equal steps sound about equally loud: 50 is 12 dB down, 10 is 40 dB down, 0 silent, and
// 100 leaves the mix as it is.
constexpr float GainFromVolume(int volume) {
    const float v = volume <= 0 ? 0.0f : volume >= 100 ? 1.0f : static_cast<float>(volume) / 100.0f;
    return v * v;
}

// 12 dB down, the music's gain while the game is paused or a panel is open, when the player wants it so.
constexpr float LoweredMusicGain = 0.25118864f;

struct MixGains {
    float music = 1.0f;
    float effects = 1.0f;
};

// The mixer's gains for the player's volumes: nothing while `silent` (muted, or in the background), and
// the music lowered while `lowered`.
constexpr MixGains DesktopMixGains(int musicVolume, int effectsVolume, bool silent, bool lowered) {
    if (silent)
        return {0.0f, 0.0f};
    return {GainFromVolume(musicVolume) * (lowered ? LoweredMusicGain : 1.0f), GainFromVolume(effectsVolume)};
}
