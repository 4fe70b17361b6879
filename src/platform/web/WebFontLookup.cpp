// The default face in the browser: the font file the page preloads, at the path it is preloaded to.
#include "platform/core/FontLookup.h"

#include <sys/stat.h>

const std::string& DefaultFontFile() {
    static const std::string file = [] {
        struct stat info;
        const std::string path = "/zembrak/fonts/ipag.ttf";
        return stat(path.c_str(), &info) == 0 ? path : std::string();
    }();
    return file;
}
