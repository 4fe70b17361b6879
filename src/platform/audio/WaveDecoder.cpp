// Finds the samples of a RIFF WAVE file among its bytes and decodes them, a stretch at a time, as floats.
#include "platform/audio/WaveDecoder.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// FindWaveSamples walks the chunks until it has a format and a data chunk, has ReadFormat check
// the first, and then describes the second in a WaveSamples without copying or decoding it.
// WaveSamples::Read later turns any stretch into floats, one value at a time through Sample, which
// picks the conversion by tag and bits. Read does no checks of its own and relies on those made
// here. A refusal fills in the reason and leaves the WaveSamples as it was.
constexpr int FormatPcm = 1;
constexpr int FormatFloat = 3;
constexpr int FormatExtensible = 0xFFFE;
constexpr int MaxRate = 384000;
// Every cue of the game lasts a second or two; a longer file is a mistake, and decoding and converting it
// would only eat memory (300 frames at 1 Hz would become 300 s at the mixer's rate).
constexpr int MaxSeconds = 30;

// Lowest byte first. The top byte is widened to unsigned before the shift, since 0x80 or more
// moved up 24 places would not fit an int.
std::uint32_t Read32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Read16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Chunk names are four printable characters in a sound file; a broken one may hold anything.
std::string ChunkName(const unsigned char* id) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        name += (id[i] >= 0x20 && id[i] < 0x7F) ? static_cast<char>(id[i]) : '?';
    }
    return name;
}

struct Format {
    int tag = 0;
    int channels = 0;
    std::uint32_t rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Whatever passes has a nonzero rate and block align, by which FindWaveSamples divides, and a pair
// of tag and bits that Sample can decode.
bool ReadFormat(std::span<const unsigned char> chunk, Format& format, std::string& error) {
    if (chunk.size() < 16) {
        error = "its format chunk is too short";
        return false;
    }
    const unsigned char* p = chunk.data();
    format.tag = Read16(p);
    format.channels = Read16(p + 2);
    format.rate = Read32(p + 4);
    format.blockAlign = Read16(p + 12);
    format.bits = Read16(p + 14);
    if (format.tag == FormatExtensible) {
        // The sub-format GUID is the plain format tag followed by the fixed tail
        // 00000000-0010-8000-00AA00389B71.
        static const unsigned char guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        if (chunk.size() < 40) {
            error = "its extensible format chunk is too short";
            return false;
        }
        // The GUID starts at byte 24. Its first two bytes are the tag itself, so the comparison
        // covers only the 14 after them.
        if (std::memcmp(p + 26, guidTail, sizeof guidTail) != 0) {
            error = "its extensible sub-format is not PCM or float";
            return false;
        }
        // The inner tag replaces the outer one before the checks below, so both forms of the
        // header meet the same rules.
        format.tag = Read16(p + 24);
    }
    if (format.tag != FormatPcm && format.tag != FormatFloat) {
        error = "its samples are compressed (format " + std::to_string(format.tag) + "), not PCM or float";
        return false;
    }
    if (format.channels == 0) {
        error = "it declares no channels";
        return false;
    }
    if (format.channels > 2) {
        error = "it has " + std::to_string(format.channels) + " channels; only mono and stereo are played";
        return false;
    }
    if (format.rate == 0 || format.rate > MaxRate) {
        error = "its sample rate " + std::to_string(format.rate) + " is unusable";
        return false;
    }
    const bool pcmBits = format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
    const bool floatBits = format.bits == 32 || format.bits == 64;
    if ((format.tag == FormatPcm && !pcmBits) || (format.tag == FormatFloat && !floatBits)) {
        error = "its " + std::to_string(format.bits) + "-bit samples are not supported";
        return false;
    }
    // Read steps by bits / 8 and knows no padding, so frames must be tightly packed: stereo 16-bit
    // needs 4. Mono 24-bit samples stored in 4 bytes are refused, as 3 is expected.
    if (format.blockAlign != format.channels * format.bits / 8) {
        error = "its block align " + std::to_string(format.blockAlign) + " does not match " +
                std::to_string(format.channels) + " channels of " + std::to_string(format.bits) + " bits";
        return false;
    }
    return true;
}

float Sample(const unsigned char* p, int tag, int bits) {
    if (tag == FormatFloat) {
        double value;
        if (bits == 32) {
            float f;
            // Copied rather than read through a cast pointer, because a chunk may start at an
            // address not aligned for a float or a double.
            std::memcpy(&f, p, sizeof f);
            value = f;
        } else {
            std::memcpy(&value, p, sizeof value);
        }
        // Float files may hold anything; keep the mixer's sums finite and within full scale.
        if (!std::isfinite(value)) {
            return 0.0f;
        }
        return static_cast<float>(value > 1.0 ? 1.0 : (value < -1.0 ? -1.0 : value));
    }
    switch (bits) {
    case 8:
        // 8-bit samples are unsigned around 128: 0 becomes -1, 128 becomes 0 and 255 about 0.992.
        return (p[0] - 128) / 128.0f;
    case 16:
        return static_cast<std::int16_t>(Read16(p)) / 32768.0f;
    case 24:
        // The three bytes go into the top of a 32-bit word, so the sample's sign bit becomes the
        // word's and no separate sign extension is needed: 00 00 40 becomes 0x40000000, which is
        // 0.5, and 00 00 80 becomes -1.
        return static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) |
                                         (static_cast<std::uint32_t>(p[2]) << 24)) /
               2147483648.0f;
    default:
        return static_cast<std::int32_t>(Read32(p)) / 2147483648.0f;
    }
}

} // namespace

// The caller keeps first + count within frames and gives `out` room for count * channels floats.
// Frame 100 of a 16-bit stereo sound starts at byte 100 * 2 * 2 = 400.
void WaveSamples::Read(std::size_t first, std::size_t count, float* out) const {
    const std::size_t bytesPerSample = static_cast<std::size_t>(bits) / 8;
    const unsigned char* from = data.data() + first * channels * bytesPerSample;
    for (std::size_t i = 0; i < count * channels; ++i) {
        out[i] = Sample(from + i * bytesPerSample, tag, bits);
    }
}

bool FindWaveSamples(std::span<const unsigned char> bytes, WaveSamples& samples, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "it is not a RIFF WAVE file";
        return false;
    }
    std::span<const unsigned char> formatChunk;
    std::span<const unsigned char> dataChunk;
    bool haveFormat = false;
    bool haveData = false;
    std::size_t pos = 12;
    // The RIFF size is often wrong in the wild; the file's own size bounds every chunk instead.
    while (!(haveFormat && haveData)) {
        if (bytes.size() - pos < 8) {
            error = haveFormat ? "it has no data chunk" : "it has no format chunk";
            return false;
        }
        const unsigned char* header = bytes.data() + pos;
        const std::uint32_t size = Read32(header + 4);
        pos += 8;
        // pos is at most the file's size here, so the subtraction cannot wrap, and a huge declared
        // size is caught without being added to anything.
        if (size > bytes.size() - pos) {
            error = "its '" + ChunkName(header) + "' chunk declares " + std::to_string(size) +
                    " bytes but only " + std::to_string(bytes.size() - pos) + " remain in the file";
            return false;
        }
        const auto body = bytes.subspan(pos, size);
        // The first chunk of each kind counts; repeats and other kinds are stepped over.
        if (std::memcmp(header, "fmt ", 4) == 0 && !haveFormat) {
            formatChunk = body;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0 && !haveData) {
            dataChunk = body;
            haveData = true;
        }
        pos += size;
        // A file that ends without its last padding byte is accepted.
        if (size % 2 == 1 && pos < bytes.size()) {
            ++pos; // chunks are padded to an even size
        }
    }
    Format format;
    if (!ReadFormat(formatChunk, format, error)) {
        return false;
    }
    // A partial frame at the end is dropped: 10 bytes at a block align of 4 make 2 frames, and the
    // view set below covers 8 bytes.
    const std::size_t frames = dataChunk.size() / format.blockAlign;
    // At 44100 Hz the limit is 30 * 44100 = 1323000 frames; a sound of exactly that length passes.
    if (frames > static_cast<std::size_t>(MaxSeconds) * format.rate) {
        error = "it lasts " + std::to_string(frames / format.rate) + " s; a sound may last at most " +
                std::to_string(MaxSeconds) + " s";
        return false;
    }
    samples.channels = format.channels;
    samples.rate = static_cast<int>(format.rate);
    samples.frames = frames;
    samples.data = dataChunk.first(frames * format.blockAlign);
    samples.tag = format.tag;
    samples.bits = format.bits;
    return true;
}
