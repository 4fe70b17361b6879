// The mixer and synthesizer both backends share; a backend only moves the mixed samples to a device or a
// file.
#pragma once

#include <chrono>

constexpr int MixRate = 48000;
constexpr int MixChannels = 2;

// Unheard: nobody listens (a headless run without a sound file), so tunes are read and checked as ever but
// never synthesised and the soundfont is never loaded.
enum class SoundfontLoading { Background, BeforeReturn, Unheard };

// Readies the mixer and starts loading the General MIDI soundfont.
// No soundfont: music stays silent. Never fails the platform.
void StartAudioCore(SoundfontLoading loading);
// Waits, at most `limit`, while the soundfont's loader is yet to make FluidSynth's settings: making them
// asks the audio libraries of the process (SDL's among them) for their devices, and an audio device whose
// opening hangs inside SDL would hold the loader there for good.
void WaitForSynthesizerSettings(std::chrono::milliseconds limit);
// Stops the tune and releases every sound and the synthesizer.
void StopAudioCore();
// Gains on the tune and on the sound effects, set by the player's volumes; 1 and 1 until set.
void SetMixGains(float music, float effects);
// Mixes `frames` stereo frames (interleaved floats in -1..1) of every sounding buffer and the tune.
// Called from the audio device's thread or, headless, from the frame loop.
void MixAudio(float* stereoOut, int frames);
