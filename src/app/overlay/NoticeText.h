// What a notice says after a platform key changed the desktop settings.
#pragma once

#include <string>

#include "platform/Desktop.h"

// What the player is told after a platform key took the settings from `before` to `after`.
std::string NoticeText(const DesktopSettings& before, const DesktopSettings& after, const std::string& language);
