// Pictures and sounds read ahead load exactly as if read at their load: the same pixels or samples, the
// same refusals with the same line; a result is taken once, and a later load reads the file afresh.
#include "platform/BmpBytes.h"
#include "platform/Desktop.h"
#include "platform/Draw.h"
#include "platform/Sound.h"
#include "platform/audio/AudioLock.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/ImageStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "zembrak_readahead_" + std::to_string(getpid()) + "_" + name;
}

void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// 16-bit mono at 44.1 kHz, as the game's sounds are, so that loading converts it.
Bytes MonoWave(int frames) {
    Bytes bytes(44 + 2 * static_cast<std::size_t>(frames), 0);
    const auto put = [&](std::size_t at, const char* text) { std::copy(text, text + 4, bytes.begin() + at); };
    put(0, "RIFF");
    PutLittle(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8), 4);
    put(8, "WAVE");
    put(12, "fmt ");
    PutLittle(bytes, 16, 16, 4);
    PutLittle(bytes, 20, 1, 2);
    PutLittle(bytes, 22, 1, 2);
    PutLittle(bytes, 24, 44100, 4);
    PutLittle(bytes, 28, 88200, 4);
    PutLittle(bytes, 32, 2, 2);
    PutLittle(bytes, 34, 16, 2);
    put(36, "data");
    PutLittle(bytes, 40, 2 * static_cast<std::uint32_t>(frames), 4);
    for (int i = 0; i < frames; ++i) {
        PutLittle(bytes, 44 + 2 * static_cast<std::size_t>(i), static_cast<std::uint32_t>(i * 300), 2);
    }
    return bytes;
}

// What a load gives: whether a handle came, what it holds, and what it said on stderr.
struct Outcome {
    bool loaded = false;
    std::vector<std::uint32_t> pixels;
    std::vector<float> samples;
    std::string said;
    bool operator==(const Outcome&) const = default;
};

Outcome LoadPicture(const std::string& path) {
    Outcome outcome;
    ::testing::internal::CaptureStderr();
    const int handle = LoadImageFile(path.c_str(), 0);
    outcome.said = ::testing::internal::GetCapturedStderr();
    if (const Image* image = FindImage(handle)) {
        outcome.loaded = true;
        outcome.pixels = image->pixels;
    }
    return outcome;
}

// The sound as the mixer plays it from its start, long enough to hear it out. A sound still being read
// when loaded tells of a fault only once read, by its first start at the latest: what it said is taken
// over both.
Outcome LoadSound(const std::string& path) {
    Outcome outcome;
    ::testing::internal::CaptureStderr();
    const int handle = LoadSoundMemBase(path.c_str(), 1, -1);
    const bool started = handle >= 0 && StartSound(handle, PlayOnce, 1) == 0;
    outcome.said = ::testing::internal::GetCapturedStderr();
    if (started) {
        outcome.loaded = true;
        constexpr int Frames = 512;
        outcome.samples.assign(2 * Frames, 0.0f);
        std::lock_guard lock(AudioMutex());
        MixSounds(outcome.samples.data(), Frames, 1.0f);
    }
    return outcome;
}

TEST(DataReadAhead, LoadsAsReadingAtTheLoadWould) {
    const std::string picture = TempPath("picture.bmp"), brokenPicture = TempPath("broken.png"),
                      missingPicture = TempPath("missing.bmp"), sound = TempPath("sound.wav"),
                      emptySound = TempPath("empty.wav"), missingSound = TempPath("missing.wav");
    Write(picture, Bmp24Bytes(3, 2, {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203}));
    Write(brokenPicture, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                          0,    0,   0,   4,   0,    0,    0,    4,    8, 2, 0, 0,  0,   1,   2,   3});
    Write(sound, MonoWave(300));
    Write(emptySound, {});
    const std::vector<std::string> pictures{picture, brokenPicture, missingPicture};
    const std::vector<std::string> sounds{sound, emptySound, missingSound};

    std::vector<Outcome> atTheLoad;
    for (const std::string& path : pictures) {
        atTheLoad.push_back(LoadPicture(path));
    }
    for (const std::string& path : sounds) {
        atTheLoad.push_back(LoadSound(path));
    }
    ASSERT_TRUE(atTheLoad[0].loaded);
    ASSERT_TRUE(atTheLoad[3].loaded);
    ASSERT_FALSE(atTheLoad[1].said.empty());

    ReadAheadDataFiles(pictures, sounds);
    std::vector<Outcome> readAhead;
    for (const std::string& path : pictures) {
        readAhead.push_back(LoadPicture(path));
    }
    for (const std::string& path : sounds) {
        readAhead.push_back(LoadSound(path));
    }
    for (std::size_t i = 0; i < atTheLoad.size(); ++i) {
        EXPECT_EQ(readAhead[i], atTheLoad[i]) << "file " << i << " said: " << readAhead[i].said;
    }
}

TEST(DataReadAhead, EachResultIsTakenOnceThenTheFileIsReadAfresh) {
    const std::string picture = TempPath("changing.bmp");
    Write(picture, Bmp24Bytes(1, 1, {0x112233}));
    ReadAheadDataFiles({picture}, {});
    // A second call waits for the first one's reading, so the first picture is surely read by now.
    ReadAheadDataFiles({}, {});
    Write(picture, Bmp24Bytes(1, 1, {0x445566}));

    const Outcome early = LoadPicture(picture);
    const Outcome afresh = LoadPicture(picture);
    ASSERT_TRUE(early.loaded && afresh.loaded);
    EXPECT_EQ(early.pixels.at(0) & 0xFFFFFFu, 0x112233u);
    EXPECT_EQ(afresh.pixels.at(0) & 0xFFFFFFu, 0x445566u);
}

} // namespace
