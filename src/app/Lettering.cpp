// The player's lettering: the lettered pictures from the data folder or drawn with the player's keys, and
// the stage-select help with them.
#include "app/Lettering.h"

#include <cstdio>
#include <map>
#include <memory>

#include "app/HelpText.h"
#include "game/StageSelectText.h"
#include "pictures/Lettering.h"
#include "pictures/ScreenArt.h"
#include "platform/KeyNames.h"
#include "platform/Overlay.h"
#include "platform/PictureReload.h"
#include "platform/TextCatalog.h"

namespace {

HelpTexts Help;
TextTranslation Catalog[HelpLineCount];
// The names the title and the help were last lettered with.
PictureKeys LetteredNames;
std::string LetteredLanguage;
// What each picture shows now: the file it was read from (the game's own until another is shown), or
// the words it was drawn with, so that a picture is read or drawn again only when that changes.
std::map<ScreenPicture, std::vector<std::string>> Shown;

PictureKeys NamedKeys(const PlayKeys& keys) {
    PictureKeys named;
    named.a = PlayerKeyName(keys.key[PlayA]);
    named.up = PlayerKeyName(keys.key[PlayUp]);
    named.down = PlayerKeyName(keys.key[PlayDown]);
    return named;
}

// The faces the generator letters with, opened at the first picture drawn; null when they are missing.
Lettering* Faces() {
    static std::unique_ptr<Lettering> faces;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto opened = std::make_unique<Lettering>();
        std::string error;
        if (opened->Open(error))
            faces = std::move(opened);
        else
            std::fprintf(stderr, "zembrak: %s; the pictures keep the usual keys\n", error.c_str());
    }
    return faces.get();
}

std::vector<std::uint32_t> ArgbPixels(const Canvas& canvas) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(canvas.Pixels().size());
    for (const Rgba& p : canvas.Pixels())
        pixels.push_back(static_cast<std::uint32_t>(p.a) << 24 | static_cast<std::uint32_t>(p.r) << 16 |
                         static_cast<std::uint32_t>(p.g) << 8 | p.b);
    return pixels;
}

void LetterPicture(ScreenPicture picture, const std::string& language, const PictureKeys& named) {
    const std::string gamePath = std::string("./data/") + ScreenPictureName(picture);
    const std::vector<std::string> words = ScreenPictureWords(picture, language, named);
    const auto shown = Shown.try_emplace(picture, std::vector<std::string>{gamePath}).first;
    Lettering* faces = nullptr;
    if (words != ScreenPictureWords(picture, language, PictureKeys{}) && (faces = Faces()) != nullptr) {
        if (shown->second == words)
            return;
        const Canvas canvas = DrawScreenPicture(*faces, picture, language, named);
        ShowPicturePixels(gamePath.c_str(), canvas.Width(), canvas.Height(), ArgbPixels(canvas));
        shown->second = words;
        return;
    }
    const std::string file = "./data/" + ScreenPictureFile(picture, language);
    if (shown->second == std::vector<std::string>{file})
        return;
    ShowPictureFile(gamePath.c_str(), file.c_str());
    shown->second = {file};
}

std::string HelpKeyName(int key) {
    return PlayerKeyName(key);
}

} // namespace

std::string PlayerKeyName(int key) {
    const char* shown = OverlayKeyName(key);
    if (shown != nullptr && shown[0] != '\0')
        return shown;
    return std::string(NameOfKey(key));
}

void UseLettering(const std::string& language, const PlayKeys& keys, LetteredPictures which) {
    const PictureKeys named = NamedKeys(keys);
    for (const ScreenPicture picture : AllScreenPictures) {
        if (which == LetteredPictures::All || picture == ScreenPicture::Title)
            LetterPicture(picture, language, named);
    }
    LetteredNames = named;
    UseHelpText(language, keys);
}

void UseHelpText(const std::string& language, const PlayKeys& keys) {
    LetteredLanguage = language;
    Help = HelpFor(language, keys, HelpKeyName);
    // Only the lines that differ, so that the usual keys in Japanese draw the game's own lines.
    int count = 0;
    for (int i = 0; i < HelpLineCount; ++i) {
        const std::string& line = Help[static_cast<std::size_t>(i)];
        if (line != HelpLines[i].text)
            Catalog[count++] = {HelpLines[i].text, line.c_str()};
    }
    SetTextTranslations(count > 0 ? Catalog : nullptr, count);
}

void UpdateKeyNames(const std::string& language, const PlayKeys& keys) {
    if (NamedKeys(keys) == LetteredNames && language == LetteredLanguage &&
        HelpFor(language, keys, HelpKeyName) == Help)
        return;
    UseLettering(language, keys, LetteredPictures::Title);
}
