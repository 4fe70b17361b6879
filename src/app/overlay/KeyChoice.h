// A new key for one of the game's buttons, as the controls take it: a key another button has is
// swapped with this button's, so every button keeps a key, once the player has been told what moves;
// Escape, F1 and the window's own keys are refused, with the reason in one line.
#pragma once

#include <string>

#include "platform/Desktop.h"

enum class KeyRefusal { None, Window, Unnamed };

// `keys` with `key` on `button`, or unchanged with the refusal.
KeyRefusal ChooseKey(PlayKeys& keys, int button, int key);
// The refusal as the player is told it, in "ja" or "en".
std::string RefusalText(KeyRefusal refusal, const std::string& language);
// The other button that has `key`, which ChooseKey would move to this button's key; -1 for none.
int ButtonWithKey(const PlayKeys& keys, int button, int key);
// One line telling what the swap would move, the keys named by `keyName`: "Space is on Pause: press it
// again to swap (Pause goes to Z)".
std::string SwapText(const PlayKeys& keys, int button, int key, const std::string& language,
                     std::string (*keyName)(int key));
