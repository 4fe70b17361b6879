// "Share" on the page: the link that opens a stage, a set or a run there, shown under the game and copied
// where the browser lets. The overlay's "Share" in the editor and on a record calls these.
#pragma once

#include <string>

// Each makes the link of what it is given and hands it to the page; true with the whole address in `link`,
// or false with one line in `error` (a stage or set that does not read, or one too large for a link).
bool ShareStage(const std::string& stagePath, std::string& link, std::string& error);
bool ShareSet(const std::string& setFolder, std::string& link, std::string& error);
bool ShareRun(const std::string& recording, std::string& link, std::string& error);
