// The sprites as drawn, before the generator flattens them for the colour key: the title reuses the bar
// and the ball.
#pragma once

#include "pictures/Canvas.h"

Canvas DrawBar();
Canvas DrawBall();
Canvas DrawBullet();
Canvas DrawHeart();
// The ten block pieces side by side.
Canvas DrawBlockSheet();
