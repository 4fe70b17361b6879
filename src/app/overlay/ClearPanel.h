// The clear panel: over a cleared stage, its time and balls lost beside the record, "New record!" when
// it is one, and at a run's end the run's own; in a run, the stage the player's A key leads to, and for a
// single stage the way to try it again. At the eighth clear of a run, the ending in its place.
#pragma once

#include <string>

#include "app/RecordKeeper.h"

// `aKey` names the key on A; `retry` is the line that tells how to try again, empty for none.
void DrawClearPanel(const ClearNews& news, const std::string& language, const std::string& aKey,
                    const std::string& retry);
// The run's summary over the whole frame.
void DrawEndingPanel(const ClearNews& news, const std::string& language, const std::string& aKey);
