// The English choice: the game's lettered pictures and its stage-select help, in English.
#pragma once

// Sends the game's reads of its lettered pictures to their English versions under data/en/ and hands
// the text drawing its English catalog. Call once the data folder has been entered.
void UseEnglishLettering();
