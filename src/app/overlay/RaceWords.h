// The words of the clear panel and the records screen, in both of the game's languages.
#pragma once

#include <string>

#include "app/overlay/Words.h"
#include "besttimes/RecordEntry.h"

// "1:23.45, 1 ball lost" or "1:23.45　ミス 1".
std::string TimeAndBalls(int frames, int ballsLost, const std::string& language);
