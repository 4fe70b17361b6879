// "Share" in the page: the link shown under the game, and copied where the browser lets.
#include <fstream>
#include <iterator>

#include "app/LinkSharing.h"
#include "links/LinkFragment.h"
#include "web/ShareLinks.h"

// Hands a stage, a set or a recorded run on to be made into a link. The link itself is dropped
// here, so callers learn only whether it worked and, if not, why. Only a run is read from its file
// and measured first.
bool SharesLinks() {
    return true;
}

bool ShareStageLink(const std::string& name, const std::string& text, std::string& error) {
    std::string link;
    if (!ShareStageText(name, text, link, error))
        return false;
    return true;
}

bool ShareSetLink(const std::string& folder, std::string& error) {
    std::string link;
    return ShareSet(folder, link, error);
}

bool ShareRecordLink(const std::string& recordingPath, const std::string& stagePath, std::string& error) {
    std::ifstream in(recordingPath, std::ios::binary);
    std::string recording(std::istreambuf_iterator<char>(in), {});
    // Catches a file that did not open, which would otherwise pass as an empty run.
    if (!in.good() && !in.eof()) {
        error = recordingPath + ": cannot read it";
        return false;
    }
    if (recording.size() > LinkMostBytes) {
        error = "this run is too long for a link";
        return false;
    }
    std::string link;
    if (!ShareRun(recording, stagePath, link, error))
        return false;
    return true;
}
