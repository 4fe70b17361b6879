// Reads a whole file into memory, refusing anything that is not a regular file or is larger than a limit.
#include "platform/audio/FileBytes.h"

#include <cstdio>
#include <filesystem>
#include <memory>

// Each check returns early with its reason in `error`, and every such failure leaves `bytes`
// empty; success does not touch `error`.
bool ReadFileBytes(const char* path, std::size_t maxBytes, std::vector<unsigned char>& bytes,
                   std::string& error) {
    bytes.clear();
    if (path == nullptr || *path == '\0') {
        error = "no file name";
        return false;
    }
    std::error_code code;
    // Follows symbolic links, so a link to a regular file passes the checks below.
    const auto status = std::filesystem::status(path, code);
    if (!std::filesystem::exists(status)) {
        error = "no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "it is not a regular file";
        return false;
    }
    const auto size = std::filesystem::file_size(path, code);
    if (code) {
        error = "cannot read its size";
        return false;
    }
    // Tested before the resize, so an oversized file costs no memory; one of exactly `maxBytes` is
    // accepted.
    if (size > maxBytes) {
        error = "the file is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), &std::fclose);
    if (!file) {
        error = "cannot open it";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    // An empty file skips the read and succeeds with empty `bytes`. A file that shrank since its
    // size was taken reads short and fails.
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        bytes.clear();
        error = "cannot read it whole";
        return false;
    }
    return true;
}
