// The one lock shared by the game thread, the soundfont loader and the thread that mixes.
#pragma once

#include <mutex>

std::mutex& AudioMutex();
