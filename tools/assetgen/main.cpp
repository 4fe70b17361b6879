// zembrak-assetgen DATADIR [ICONDIR]: writes the game's pictures, sounds and tunes, and its desktop icons.
#include <cstdio>
#include <filesystem>
#include <string>

#include "assetgen/Generate.h"
#include "assetgen/Icons.h"

// Fills the first directory with the game's assets and, if a second is named, that one with the
// icons, stopping at the first step that fails.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: zembrak-assetgen DATADIR [ICONDIR]\n"
                             "  writes every picture, sound and tune of the game into DATADIR, and the\n"
                             "  desktop icons zembrak-SIZE.png into ICONDIR\n");
        return 2;
    }
    std::string error;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        std::filesystem::create_directories(argv[i], ec);
        // The assets come first, so a failure there returns 1 before an icon is written; a wrong
        // argument count returns 2 instead.
        const bool written =
            i == 1 ? GenerateAssets(argv[1], ZEMBRAK_TUNE_SOURCES, error) : WriteIcons(argv[2], error);
        if (!written) {
            std::fprintf(stderr, "zembrak-assetgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
