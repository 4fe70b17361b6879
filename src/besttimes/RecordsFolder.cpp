// The records' folder under the XDG data folder, and their file names.
#include "besttimes/RecordsFolder.h"

#include "platform/files/UserFolder.h"

std::string RecordsFolder(const char* xdgDataHome, const char* home) {
    const std::string folder = UserFolder(xdgDataHome, home, ".local/share");
    return folder.empty() ? folder : folder + "/records";
}

std::string RecordFileName(RecordKind kind, const std::string& key, int rules) {
    return std::string(kind == RecordKind::Stage ? "stage-" : "run-") + key + "-rules" +
           std::to_string(rules) + ".zrec";
}
