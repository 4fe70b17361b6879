// The game's own folder under one of the player's XDG base folders.
#pragma once

#include <string>

// `xdgHome`/zembrak when that folder is absolute, else `home`/`underHome`/zembrak (underHome as
// ".local/share"); empty when neither folder is known. A relative XDG folder is ignored, as the XDG rules
// ask.
inline std::string UserFolder(const char* xdgHome, const char* home, const char* underHome) {
    if (xdgHome != nullptr && xdgHome[0] == '/') {
        return std::string(xdgHome) + "/zembrak";
    }
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/" + underHome + "/zembrak";
    }
    return "";
}
