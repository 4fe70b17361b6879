// The game's lettering in the player's language: its lettered pictures and its stage-select help, the help
// naming the player's keys.
#pragma once

#include <string>

#include "platform/Desktop.h"

// "en" shows the English versions of the game's lettered pictures, under data/en/, behind their handles
// and hands the text drawing its English catalog; "ja" takes both back to the game's own Japanese. The
// pictures change once the game has loaded them: call it again then (the title shows none of them). The
// game still reads its own files, so a recording holds the same data either way.
void UseLettering(const std::string& language, const PlayKeys& keys);
// The help alone, after the keys changed.
void UseHelpText(const std::string& language, const PlayKeys& keys);
