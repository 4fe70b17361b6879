// The records' folder under the XDG data folder, and their file names.
#include "besttimes/RecordsFolder.h"

std::string RecordsFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::string(xdgDataHome) + "/zembrak/records";
    }
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/share/zembrak/records";
    }
    return "";
}

std::string RecordFileName(RecordKind kind, const std::string& key, int rules) {
    return std::string(kind == RecordKind::Stage ? "stage-" : "run-") + key + "-rules" +
           std::to_string(rules) + ".zrec";
}
