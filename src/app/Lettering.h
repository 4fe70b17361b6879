// The game's lettering in the player's language: its lettered pictures and its stage-select help.
#pragma once

#include <string>

// "en" sends the game's reads of its lettered pictures to their English versions under data/en/ and hands
// the text drawing its English catalog; "ja" takes both back to the game's own Japanese. Pictures already
// loaded are read again behind their handles, so a running game changes at once. Call once the data
// folder has been entered.
void UseLettering(const std::string& language);
