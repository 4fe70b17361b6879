// The ghost's look: its ball and bar as faint outlines over the frame, drawn by the executable's layer
// after the game has drawn its own, so the player's ball and bar always show through.
#pragma once

#include "besttimes/Ghost.h"

void DrawGhost(const GhostPose& pose);
