// The stage select's help on the controls in the player's language and with the player's keys: the
// game's own Japanese lines where the keys are the usual ones, so the frame stays the game's.
#pragma once

#include <array>
#include <string>

#include "game/StageSelectText.h"
#include "platform/Desktop.h"

using HelpTexts = std::array<std::string, HelpLineCount>;

// The lines in the order the game draws them, in "ja" or "en", naming the keys by `keyName` (the name the
// keyboard's layout prints on a key, as OverlayKeyName gives it).
HelpTexts HelpFor(const std::string& language, const PlayKeys& keys, std::string (*keyName)(int key));
