// The English choice: the game's lettered pictures and its stage-select help, in English, and back.
#include "app/Lettering.h"

#include "game/StageSelectText.h"
#include "platform/PictureReload.h"
#include "platform/TextCatalog.h"

#include <iterator>

namespace {

// The help lines in the order the game draws them, their colons in one column as in the Japanese.
const char* const EnglishHelp[HelpLineCount] = {
    "- Controls",
    "Arrows     : move the bar",
    "Z          : launch the ball",
    "Z + arrows : move the bar fast",
    "X          : pause",
    "Q          : self-destruct",
};

TextTranslation Catalog[HelpLineCount];

constexpr const char* LetteredPictures[] = {"gameover.png", "clear.png", "pause.png", "pause1.png",
                                            "pause2.png"};

} // namespace

void UseLettering(const std::string& language) {
    const bool english = language == "en";
    for (const char* picture : LetteredPictures) {
        const std::string path = std::string("./data/") + picture;
        ShowPictureFile(path.c_str(), english ? (std::string("./data/en/") + picture).c_str() : path.c_str());
    }
    for (int i = 0; i < HelpLineCount; ++i)
        Catalog[i] = {HelpLines[i].text, EnglishHelp[i]};
    if (english)
        SetTextTranslations(Catalog, static_cast<int>(std::size(Catalog)));
    else
        SetTextTranslations(nullptr, 0);
}
