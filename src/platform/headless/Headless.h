// Controls of the headless backend: scripted input, and what each presented frame looks and sounds like.
#pragma once

#include <cstdint>

#include "platform/FrameInput.h"

using HeadlessInput = FrameInput;

// Asked at each PumpMessages for the frame about to run (0 for the first pass of the loop).
using HeadlessInputSource = HeadlessInput (*)(int frame, void* user);
void SetHeadlessInputSource(HeadlessInputSource source, void* user);

// Called inside PresentFrame with the back buffer as presented.
using HeadlessPresentHook = void (*)(int frame, const std::uint32_t* pixels, void* user);
void SetHeadlessPresentHook(HeadlessPresentHook hook, void* user);

// When set, each PresentFrame mixes the 800 stereo frames (1/60 s at 48 kHz) that belong to the frame.
// Set it before InitPlatform: a run started without one is never mixed and never loads the soundfont.
constexpr int HeadlessAudioFramesPerFrame = 800;
using HeadlessAudioSink = void (*)(const float* stereo, int frames, void* user);
void SetHeadlessAudioSink(HeadlessAudioSink sink, void* user);
