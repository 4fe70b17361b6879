// The screen pictures: the title, the game-over and clear panels and the pause menu with its entries,
// lettered in either of the game's languages and naming the player's keys. The generator writes them
// with the usual keys into the data folder; the game draws them again for other keys.
#pragma once

#include <string>
#include <vector>

#include "pictures/Canvas.h"

class Lettering;

// The keys the pictures name, as the keyboard's layout prints them.
struct PictureKeys {
    std::string a = "Z";
    std::string up = "Up";
    std::string down = "Down";
    bool operator==(const PictureKeys&) const = default;
};

enum class ScreenPicture { Title, GameOver, Clear, Pause, PauseResume, PauseToTitle };

inline constexpr ScreenPicture AllScreenPictures[] = {
    ScreenPicture::Title, ScreenPicture::GameOver,    ScreenPicture::Clear,
    ScreenPicture::Pause, ScreenPicture::PauseResume, ScreenPicture::PauseToTitle};

// The picture's file in the data folder as the game names it ("gameover.png"), and the file that holds
// it in `language` ("en/gameover.png"); the title carries both languages in one.
const char* ScreenPictureName(ScreenPicture picture);
std::string ScreenPictureFile(ScreenPicture picture, const std::string& language);
// The lines the picture carries in "ja" or "en" with these keys: the same lines, the same picture.
std::vector<std::string> ScreenPictureWords(ScreenPicture picture, const std::string& language,
                                            const PictureKeys& keys);
Canvas DrawScreenPicture(Lettering& lettering, ScreenPicture picture, const std::string& language,
                         const PictureKeys& keys);

// A key's name among Japanese text: a single letter or digit in its full-width form, as the game's own
// lines write Z, X and Q; longer names as they are.
std::string FullWidthKey(const std::string& name);
