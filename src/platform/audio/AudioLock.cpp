// The audio lock lives for the whole process, so a late device callback never meets a destroyed mutex.
#include "platform/audio/AudioLock.h"

std::mutex& AudioMutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}
