// The clear panel: over a cleared stage, its time and balls lost beside the record, "New record!" when
// it is one, and at a run's end the run's own; in a run, the stage A leads to.
#pragma once

#include <string>

#include "app/RecordKeeper.h"

void DrawClearPanel(const ClearNews& news, const std::string& language);
