// One scratch file per fuzzing process, rewritten for every input and removed at exit.
#include "FuzzFile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string scratch;

void RemoveScratch() {
    if (!scratch.empty()) {
        unlink(scratch.c_str());
    }
}

} // namespace

const std::string& ScratchPath(const char* ending) {
    if (scratch.empty()) {
        // Memory-backed where there is such a folder: a disk file rewritten thousands of times a second is
        // flushed by the file system on every truncation, which makes the fuzzer ten times slower.
        const char* folder = std::getenv("TMPDIR");
        if (folder == nullptr || *folder == '\0') {
            folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        }
        std::string pattern = std::string(folder) + "/zembrak-fuzz-XXXXXX" + ending;
        const int fd = mkstemps(pattern.data(), static_cast<int>(std::string(ending).size()));
        if (fd < 0) {
            std::perror("zembrak fuzz: cannot make a scratch file");
            std::abort();
        }
        close(fd);
        scratch = pattern;
        std::atexit(RemoveScratch);
    }
    return scratch;
}

void WriteScratch(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file != nullptr && (size == 0 || std::fwrite(data, 1, size, file) == size);
    if (file == nullptr || std::fclose(file) != 0 || !written) {
        std::perror("zembrak fuzz: cannot write the scratch file");
        std::abort();
    }
}
