// The game's icon for the desktop (menus, launchers, the window), at the sizes desktops look for.
#pragma once

#include <string>

#include "pictures/Canvas.h"

constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

// The square icon, `size` pixels on a side, with transparent corners.
Canvas DrawIcon(int size);
// zembrak-SIZE.png for every size in IconSizes. False with `error` set on the first failure.
bool WriteIcons(const std::string& dir, std::string& error);
