// The volume scale of the sound effects: 0 to 255, linear in power, turned into an amplitude gain.
#pragma once

constexpr int SilentLevel = -10000;

// Attenuation in hundredths of a decibel for a volume (above 255 counts as 255, 0 or below is silence).
int LevelFromVolume(int volume);
// Amplitude gain of an attenuation level.
float GainFromLevel(int level);
