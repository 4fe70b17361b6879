// Another picture behind the handles a picture was loaded into, so that the lettering of a running game
// changes at once: the executable's choice of language. The file the game names stays what it reads,
// and what a recording's data identity hashes, since the game plays the same whichever is shown.
#pragma once

// Every image loaded whole from `gamePath` (as the game named it) shows the picture in the data file
// `file` from now on, behind its handle; `file` equal to `gamePath` takes it back. A file that will not
// load gets one line on stderr and the images stay as they were.
void ShowPictureFile(const char* gamePath, const char* file);
