// The lines of the clear panel and of a run's ending, in either of the game's languages, naming the
// player's keys.
#pragma once

#include <string>
#include <vector>

#include "app/RecordKeeper.h"

enum class LineTone { Plain, New, Dim };

struct ResultLine {
    std::string text;
    LineTone tone = LineTone::Plain;
};

// A cleared stage: its time beside its record, the run's at a run's end, and the ways on. `aKey` names
// the key on A; `retry` is the line that tells how to try again, empty for none.
std::vector<ResultLine> ClearLines(const ClearNews& news, const std::string& language,
                                   const std::string& aKey, const std::string& retry);
// The eighth clear of a run: each stage's time and balls lost beside its record, what was new, the
// whole run's time and balls lost beside its record, and the way back to the title.
std::vector<ResultLine> EndingLines(const ClearNews& news, const std::string& language,
                                    const std::string& aKey);
