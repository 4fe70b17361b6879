// Writing the canonical 44-byte RIFF WAVE header and 16-bit little-endian samples.
#include "replay/WavFile.h"

#include <algorithm>
#include <cmath>

namespace {

// Bytes go out one by one, low byte first, so the file is the same whatever the machine's byte
// order; 0x1234 becomes 34 12.
void Put16(unsigned char* at, std::uint32_t v) {
    at[0] = static_cast<unsigned char>(v);
    at[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* at, std::uint32_t v) {
    Put16(at, v);
    Put16(at + 2, v >> 16);
}

constexpr int HeaderBytes = 44;

void FillHeader(unsigned char* h, int sampleRate, int channels, std::uint32_t dataBytes) {
    const int bytesPerFrame = channels * 2;
    std::copy_n("RIFF", 4, h);
    // This size leaves out the first eight bytes, the tag and the size itself, so it is 44 - 8 =
    // 36 plus the samples.
    Put32(h + 4, 36 + dataBytes);
    std::copy_n("WAVEfmt ", 8, h + 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1); // PCM
    Put16(h + 22, static_cast<std::uint32_t>(channels));
    Put32(h + 24, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 48000 Hz with 2 channels gives 4 bytes a frame and 192000 here.
    Put32(h + 28, static_cast<std::uint32_t>(sampleRate * bytesPerFrame));
    Put16(h + 32, static_cast<std::uint32_t>(bytesPerFrame));
    Put16(h + 34, 16);
    std::copy_n("data", 4, h + 36);
    Put32(h + 40, dataBytes);
}

} // namespace

WavWriter::~WavWriter() {
    std::string ignored;
    Close(ignored);
}

bool WavWriter::Open(const std::string& path, int sampleRate, int channels, std::string& error) {
    if (!file_.Open(path, error)) {
        return false;
    }
    channels_ = channels;
    dataBytes_ = 0;
    unsigned char header[HeaderBytes];
    FillHeader(header, sampleRate, channels, 0);
    // The rate is kept in the header written now; Close only patches the two sizes.
    file_.Write(header, HeaderBytes);
    return true;
}

void WavWriter::Append(const float* samples, int frames) {
    if (!file_.IsOpen() || frames <= 0) {
        return;
    }
    unsigned char block[4096];
    const std::size_t count = static_cast<std::size_t>(frames) * channels_;
    std::size_t done = 0;
    while (done < count) {
        // The block holds 2048 samples; a longer input goes out in several writes, the last one
        // shorter.
        std::size_t n = std::min(count - done, sizeof block / 2);
        for (std::size_t i = 0; i < n; ++i) {
            float s = std::clamp(samples[done + i], -1.0f, 1.0f);
            // Scaling by 32767 on both sides keeps full volume within 16 bits: 1.0 gives 32767 and
            // -1.0 gives -32767.
            auto v = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
            Put16(block + i * 2, static_cast<std::uint16_t>(v));
        }
        file_.Write(block, n * 2);
        done += n;
    }
    dataBytes_ += static_cast<std::uint32_t>(count * 2);
}

bool WavWriter::Close(std::string& error) {
    if (!file_.IsOpen()) {
        return true;
    }
    unsigned char size[4];
    // Offsets 4 and 40 are where FillHeader put the two sizes; both must be patched before Commit,
    // and they move if the header's layout changes.
    Put32(size, 36 + dataBytes_);
    file_.WriteAt(size, 4, 4);
    Put32(size, dataBytes_);
    file_.WriteAt(size, 4, 40);
    return file_.Commit(error);
}
