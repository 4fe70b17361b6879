// Sound effects with rotating play buffers, and one MIDI tune at a time.
#pragma once

// Play types of StartSound and StartMusic.
constexpr int PlayOnce = 1;
constexpr int PlayLoop = 3;

// A RIFF WAVE file decoded into memory, with `buffers` play buffers (1 to 10). Handle, or -1.
int LoadSoundMemBase(const char* path, int buffers, int unused);
// Level of a handle from a volume of 0 to 255. 0, or -1 for an invalid handle.
int SetSoundVolume(int volume, int handle);
// Starts the sound from its beginning in the handle's next play buffer. 0, or -1 for an invalid handle.
int StartSound(int handle, int playType, int fromStart);
// Replaces the tune held with the Standard MIDI File at `path`. 0, or -1 with silence.
int StartMusic(const char* path, int playType);
// Stops and discards the tune held.
int HaltMusic();
