// zembrak-assetgen OUTDIR: writes the game's pictures, sounds and tunes into OUTDIR.
#include <cstdio>
#include <filesystem>
#include <string>

#include "assetgen/Generate.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zembrak-assetgen OUTDIR\n"
                             "  writes every picture, sound and tune of the game into OUTDIR\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    std::string error;
    if (!GenerateAssets(argv[1], ZEMBRAK_TUNE_SOURCES, error)) {
        std::fprintf(stderr, "zembrak-assetgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
