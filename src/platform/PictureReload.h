// Another picture behind the handles a picture was loaded into, so that the lettering of a running game
// changes at once: the executable's choice of language. The file the game names stays what it reads,
// and what a recording's data identity hashes, since the game plays the same whichever is shown.
#pragma once

#include <cstdint>
#include <vector>

// Every image loaded whole from `gamePath` (as the game named it) shows the picture in the data file
// `file` from now on, behind its handle; `file` equal to `gamePath` takes it back. A file that will not
// load gets one line on stderr and the images stay as they were.
void ShowPictureFile(const char* gamePath, const char* file);
// Every image loaded whole from `gamePath` shows these pixels from now on (row-major 0xAARRGGBB, blended
// by their alpha), and so does every later load of it: a picture the executable draws itself, such as
// the title lettered with the player's keys. ShowPictureFile takes it back.
void ShowPicturePixels(const char* gamePath, int width, int height, std::vector<std::uint32_t> pixels);
