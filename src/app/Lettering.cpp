// The English choice: the game's lettered pictures and its stage-select help, in English, and back; and
// the help with the player's keys.
#include "app/Lettering.h"

#include "app/HelpText.h"
#include "game/StageSelectText.h"
#include "platform/Overlay.h"
#include "platform/PictureReload.h"
#include "platform/TextCatalog.h"

namespace {

HelpTexts Help;
TextTranslation Catalog[HelpLineCount];

std::string KeyName(int key) {
    return OverlayKeyName(key);
}

constexpr const char* LetteredPictures[] = {"gameover.png", "clear.png", "pause.png", "pause1.png",
                                            "pause2.png"};

} // namespace

void UseLettering(const std::string& language, const PlayKeys& keys) {
    const bool english = language == "en";
    for (const char* picture : LetteredPictures) {
        const std::string path = std::string("./data/") + picture;
        ShowPictureFile(path.c_str(), english ? (std::string("./data/en/") + picture).c_str() : path.c_str());
    }
    UseHelpText(language, keys);
}

void UseHelpText(const std::string& language, const PlayKeys& keys) {
    Help = HelpFor(language, keys, KeyName);
    // Only the lines that differ, so that the usual keys in Japanese draw the game's own lines.
    int count = 0;
    for (int i = 0; i < HelpLineCount; ++i) {
        const std::string& line = Help[static_cast<std::size_t>(i)];
        if (line != HelpLines[i].text)
            Catalog[count++] = {HelpLines[i].text, line.c_str()};
    }
    SetTextTranslations(count > 0 ? Catalog : nullptr, count);
}
