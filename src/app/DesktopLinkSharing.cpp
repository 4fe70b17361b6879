// The desktop offers no "Share": it knows no page's address to put before a link.
#include "app/LinkSharing.h"

bool SharesLinks() {
    return false;
}

bool ShareStageLink(const std::string&, const std::string&, std::string& error) {
    error = "links are shared from the game's page";
    return false;
}

bool ShareSetLink(const std::string&, std::string& error) {
    error = "links are shared from the game's page";
    return false;
}

bool ShareRecordLink(const std::string&, const std::string&, std::string& error) {
    error = "links are shared from the game's page";
    return false;
}
