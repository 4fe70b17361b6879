// A double position as a pixel: rounded toward zero, held inside int range for far-off things.
#pragma once

inline int PixelOf(double value) {
    // Far beyond the screen every value draws nothing; the bound only keeps the conversion defined.
    constexpr double Limit = 1.0e9;
    if (value != value) {
        return 0;
    }
    if (value > Limit) {
        return static_cast<int>(Limit);
    }
    if (value < -Limit) {
        return static_cast<int>(-Limit);
    }
    return static_cast<int>(value);
}
