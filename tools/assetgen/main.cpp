// zembrak-assetgen DATADIR [ICONDIR]: writes the game's pictures, sounds and tunes, and its desktop icons.
// zembrak-assetgen --keys A UP DOWN DIR: only the screen pictures, lettered with those keys' names.
#include <cstdio>
#include <filesystem>
#include <string>

#include "assetgen/Generate.h"
#include "assetgen/Icons.h"
#include "assetgen/Pictures.h"
#include "pictures/Lettering.h"

namespace {

// Returns 2, where Refuse returns 1, so a calling script can tell a wrong command line from work
// that failed.
int Usage() {
    std::fprintf(stderr,
                 "usage: zembrak-assetgen DATADIR [ICONDIR]\n"
                 "  writes every picture, sound and tune of the game into DATADIR, and the\n"
                 "  desktop icons zembrak-SIZE.png into ICONDIR\n"
                 "       zembrak-assetgen --keys A UP DOWN DIR\n"
                 "  writes only the screen pictures, naming these keys (\"Space\" \"W\" \"S\") where\n"
                 "  the usual ones name Z, Up and Down, as the game letters them for such keys\n");
    return 2;
}

int Refuse(const std::string& error) {
    std::fprintf(stderr, "zembrak-assetgen: %s\n", error.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    // Tested before the plain form, which would otherwise take "--keys" for DATADIR.
    if (argc >= 2 && std::string(argv[1]) == "--keys") {
        // Six counts the program's own name, "--keys", three key names and DIR.
        if (argc != 6)
            return Usage();
        const PictureKeys keys{argv[2], argv[3], argv[4]};
        std::error_code ec;
        // The result in ec is not looked at: if the folder cannot be made, writing the first
        // picture into it fails and gives the message.
        std::filesystem::create_directories(argv[5], ec);
        Lettering lettering;
        // The || order matters: drawing starts only after the lettering has opened, and whichever
        // step fails leaves its reason in error.
        if (!lettering.Open(error) || !WriteScreenPictures(argv[5], lettering, keys, error))
            return Refuse(error);
        return 0;
    }
    if (argc != 2 && argc != 3)
        return Usage();
    // Pass 1 writes the game data and pass 2 the icons, so a lone DATADIR gets one pass, and
    // failed data stops the run before ICONDIR is created.
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        std::filesystem::create_directories(argv[i], ec);
        const bool written =
            i == 1 ? GenerateAssets(argv[1], ZEMBRAK_TUNE_SOURCES, error) : WriteIcons(argv[2], error);
        if (!written)
            return Refuse(error);
    }
    return 0;
}
