// Reading a picture file whole and handing it to the decoder its signature names.
#include "platform/core/ImageDecoding.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

// Far above any picture of 4096 x 4096 pixels; a larger file is not a picture the game can use.
constexpr long MaxPictureFileBytes = 256L * 1024 * 1024;

constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes, std::string& why) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) {
        why = "cannot open the file";
        return false;
    }
    struct stat status {};
    if (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) {
        why = "not a regular file";
        return false;
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) {
        why = "cannot read the file";
        return false;
    }
    long size = std::ftell(file.get());
    if (size < 0 || size > MaxPictureFileBytes || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        why = size > MaxPictureFileBytes ? "the file is too large" : "cannot read the file";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        why = "cannot read the file";
        return false;
    }
    return true;
}

} // namespace

bool DecodePicture(const std::uint8_t* bytes, std::size_t size, Image& out, std::string& why) {
    if (size >= sizeof PngSignature && std::memcmp(bytes, PngSignature, sizeof PngSignature) == 0) {
        return DecodePng(bytes, size, out, why);
    }
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        return DecodeBmp(bytes, size, out, why);
    }
    why = size == 0 ? "the file is empty" : "neither a PNG nor a BMP file";
    return false;
}

bool ReadPictureFile(const char* path, Image& out, std::string& why) {
    if (path == nullptr) {
        why = "no path";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    return ReadWholeFile(path, bytes, why) && DecodePicture(bytes.data(), bytes.size(), out, why);
}
