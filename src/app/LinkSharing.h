// "Share": a link that opens a stage, a set or a record's run in the game's page. Only the page gives them
// (it knows its own address); the desktop makes the same links with zembrak-stagecheck --link.
#pragma once

#include <string>

// Whether "Share" is offered here.
bool SharesLinks();

// Hands the page the link of the stage text `text` (the editor's edit as it stands), named `name`, which
// the page shows under the game; false with the reason in one line in `error`.
bool ShareStageLink(const std::string& name, const std::string& text, std::string& error);

// The same for the stage set in `folder`, read whole as the game reads it.
bool ShareSetLink(const std::string& folder, std::string& error);

// The same for the run recorded in `recordingPath`, with the stage file `stagePath` it was played on as
// stage 1 when it is a stage of the player's own (else empty: the stages the game now plays).
bool ShareRecordLink(const std::string& recordingPath, const std::string& stagePath, std::string& error);
