// A picture read again behind the handles it was loaded into, so that a picture redirected to another
// file (RedirectDataFile) changes at once in a running game: the executable's choice of lettering.
#pragma once

// Every image loaded whole from `path` (as the game named it) is read again from wherever reads of
// `path` now go, behind its handle. A file that will not load gets one line on stderr and the image
// stays as it was.
void ReloadPictures(const char* path);
