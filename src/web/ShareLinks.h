// "Share" on the page: the link that opens a stage, a set or a run there, shown under the game and copied
// where the browser lets. The overlay's "Share" in the editor and on a record comes here (app/LinkSharing.h).
#pragma once

#include <string>

// Each makes the link of what it is given and hands it to the page; true with the whole address in `link`,
// or false with one line in `error` (a stage or set that does not read, or one too large for a link).
bool ShareStage(const std::string& stagePath, std::string& link, std::string& error);
bool ShareStageText(const std::string& name, const std::string& text, std::string& link, std::string& error);
bool ShareSet(const std::string& setFolder, std::string& link, std::string& error);
// A run with the stages it was played on when they are not the game's own: `stagePath`, the stage file
// played as stage 1, else what the game now reads its stages from (a set, a stage file, a linked one's).
bool ShareRun(const std::string& recording, const std::string& stagePath, std::string& link,
              std::string& error);

// The fragment of that link, not handed to the page.
bool RunWithStagesFragment(const std::string& recording, const std::string& stagePath, std::string& fragment,
                           std::string& error);
