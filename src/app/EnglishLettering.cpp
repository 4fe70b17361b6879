// The English choice: the game's lettered pictures and its stage-select help, in English.
#include "app/EnglishLettering.h"

#include "game/StageSelectText.h"
#include "platform/DataFiles.h"
#include "platform/TextCatalog.h"

#include <iterator>
#include <string>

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

void UseEnglishLettering() {
    for (const char* picture : LetteredPictures)
        RedirectDataFile(std::string("./data/") + picture, std::string("./data/en/") + picture);
    for (int i = 0; i < HelpLineCount; ++i)
        Catalog[i] = {HelpLines[i].text, EnglishHelp[i]};
    SetTextTranslations(Catalog, static_cast<int>(std::size(Catalog)));
}
