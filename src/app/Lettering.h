// The game's lettering in the player's language and with the player's keys: its lettered pictures (the
// title, the game-over and clear panels and the pause menu) and its stage-select help.
#pragma once

#include <string>

#include "platform/Desktop.h"

// Which of the lettered pictures to letter now: the title alone (at the start, before the window shows
// it), or every one (once the game has loaded them, and at each change of keys or language).
enum class LetteredPictures { Title, All };

// Shows the game's lettered pictures behind their handles in "ja" or "en", naming the player's keys,
// and hands the text drawing the help in that language with those keys. Where a picture's words are the
// usual ones it is the file in the data folder (data/en/ for English), byte for byte; otherwise it is
// drawn by the same code that made those files. The game still reads its own files, so a recording holds
// the same data either way. Pictures not loaded yet take a drawn picture once loaded, a file's not: call
// it again then.
void UseLettering(const std::string& language, const PlayKeys& keys, LetteredPictures which);
// The help alone, after the keys changed.
void UseHelpText(const std::string& language, const PlayKeys& keys);
// Letters the title and the help again if the keys' names changed since they were lettered: before the
// window opens keys are named as on a US keyboard, and after it as the keyboard's layout prints them.
void UpdateKeyNames(const std::string& language, const PlayKeys& keys);
// The key's name as the player sees it: as the layout prints it, else as a US keyboard does.
std::string PlayerKeyName(int key);
