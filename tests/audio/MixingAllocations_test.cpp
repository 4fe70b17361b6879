// The mixer runs on the audio device's thread, where an allocation may wait on the heap's lock while
// another thread holds it: a block must allocate nothing, with a tune and many effect buffers sounding.
#include "audio/AudioTestSupport.h"

#include "platform/DataFiles.h"
#include "platform/Sound.h"
#include "platform/audio/AudioCore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

// Every C allocation entry point, counted while a count is open. AddressSanitizer brings its own.
#if !defined(__SANITIZE_ADDRESS__)
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void Count() {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
}
} // namespace

extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* block, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;

void* malloc(std::size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) noexcept {
    Count();
    return __libc_realloc(block, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    Count();
    void* given = __libc_memalign(alignment, size);
    if (given == nullptr) {
        return ENOMEM;
    }
    *block = given;
    return 0;
}
}
#endif

namespace {

// The stage tune with the most voices at once, and every sound of the game in three looping buffers.
TEST(MixingAllocates, NothingWhileTheDensestTuneAndTheEffectsSound) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer replaces the allocator this test counts";
#else
    const std::string data = std::string(ZEMBRAK_SOURCE_DIR) + "/data/";
    RedirectDataFile("./data/tunes.sf2", data + "tunes.sf2");
    StartAudioCore(SoundfontLoading::BeforeReturn);
    ASSERT_EQ(StartMusic((data + "sol_cave024.mid").c_str(), PlayLoop), 0);
    for (const char* sound : {"cursor5", "decide18", "decide4", "gun14_a", "mecha02", "metal13", "power00",
                              "push29", "shoot04"}) {
        const int handle = LoadSoundMemBase((data + sound + ".wav").c_str(), 3, -1);
        ASSERT_GE(handle, 0) << sound;
        for (int buffer = 0; buffer < 3; ++buffer) {
            StartSound(handle, PlayLoop, 1);
        }
    }
    constexpr int BlockFrames = 256;
    std::vector<float> block(BlockFrames * MixChannels);
    for (int warm = 0; warm < 200; ++warm) { // the tune's first chords: voices and buffers in use once
        MixAudio(block.data(), BlockFrames);
    }
    float loudest = 0;
    allocations = 0;
    counting = true;
    for (int blocks = 0; blocks < 10 * MixRate / BlockFrames; ++blocks) {
        MixAudio(block.data(), BlockFrames);
        for (const float sample : block) {
            loudest = std::fmax(loudest, std::fabs(sample));
        }
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(loudest, 0.05f) << "nothing sounded, so the count shows nothing";
    StopAudioCore();
    RedirectDataFile("./data/tunes.sf2", "");
#endif
}

} // namespace
