// Times and balls lost as the panels write them.
#include "app/overlay/RaceWords.h"

#include "besttimes/RunClock.h"

// Joins a play time and a count of balls lost, in Japanese for "ja" and otherwise in English,
// where only 1 takes the singular.
std::string TimeAndBalls(int frames, int ballsLost, const std::string& language) {
    const std::string time = FormatPlayTime(frames);
    if (language == "ja") {
        return time + "　ミス " + std::to_string(ballsLost);
    }
    return time + ", " + std::to_string(ballsLost) + (ballsLost == 1 ? " ball lost" : " balls lost");
}
