// The game's angle constants, all built on pi taken as 3.14159265 so that every bounce lands on the same
// bits.
#pragma once

constexpr double Pi = 3.14159265;
constexpr double PiOver2 = Pi / 2;
constexpr double PiOver4 = Pi / 4;
constexpr double TwoPi = 2 * Pi;
constexpr double PiOver17 = Pi * 1 / 17;
constexpr double TwoPiOver17 = Pi * 2 / 17;
constexpr double FifteenPiOver17 = Pi * 15 / 17;
constexpr double SixteenPiOver17 = Pi * 16 / 17;
constexpr double ThreePiOver2 = 1.5 * Pi;

// The mirror of a heading about the vertical, written this way because the last bit matters.
constexpr double MirrorHorizontally(double angle) {
    return angle - 2 * (angle - PiOver2);
}
