// The player's volumes, 0 to 100, as gains on the mixer's output.
#pragma once

// Squared, so equal steps sound about equally loud: 50 is 12 dB down, 10 is 40 dB down, 0 silent, and
// 100 leaves the mix as it is.
constexpr float GainFromVolume(int volume) {
    const float v = volume <= 0 ? 0.0f : volume >= 100 ? 1.0f : static_cast<float>(volume) / 100.0f;
    return v * v;
}
