// The loaded sound effects and their play buffers, as the mixer sees them.
#pragma once

// Adds every sounding play buffer, times its gain and `outputGain`, to `stereoOut`; false when none was
// sounding. The caller holds the audio lock.
bool MixSounds(float* stereoOut, int frames, float outputGain);
// Forgets every sound; handles given out so far become invalid. The caller holds the audio lock.
void ReleaseSounds();
