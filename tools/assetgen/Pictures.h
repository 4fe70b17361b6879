// Every picture of the game, drawn from code and written under the output folder.
#pragma once

#include <string>

#include "pictures/ScreenArt.h"

class Lettering;

// bar.bmp, ball.bmp, bullet.bmp, heart.bmp and block2.bmp.
bool WriteSpritePictures(const std::string& dir, std::string& error);
// title.png, gameover.png, clear.png, pause.png, pause1.png and pause2.png, and the lettered ones
// again in English under en/.
bool WriteScreenPictures(const std::string& dir, Lettering& lettering, std::string& error);
// The same pictures lettered with other keys, as the game draws them for a player who moved its buttons.
bool WriteScreenPictures(const std::string& dir, Lettering& lettering, const PictureKeys& keys,
                         std::string& error);
