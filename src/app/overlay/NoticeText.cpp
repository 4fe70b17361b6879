// The notices' texts, in the player's language.
#include "app/overlay/NoticeText.h"

#include "app/overlay/Words.h"

namespace {

constexpr Words Fullscreen{"Fullscreen", "フルスクリーン"};
constexpr Words Window{"Window", "ウィンドウ"};
constexpr Words SoundOff{"Sound off", "消音"};
constexpr Words SoundOn{"Sound on", "消音解除"};
constexpr Words Music{"Music", "音楽"};
constexpr Words Effects{"Effects", "効果音"};
constexpr const char* Separator = " · ";

void Append(std::string& text, const std::string& part) {
    if (!text.empty())
        text += Separator;
    text += part;
}

} // namespace

std::string NoticeText(const DesktopSettings& before, const DesktopSettings& after, const std::string& language) {
    std::string text;
    if (after.fullscreen != before.fullscreen)
        Append(text, (after.fullscreen ? Fullscreen : Window).In(language));
    if (!after.fullscreen && after.scale != before.scale && after.scale > 0)
        Append(text, std::to_string(after.scale) + "×");
    if (after.muted != before.muted)
        Append(text, (after.muted ? SoundOff : SoundOn).In(language));
    // A volume key at the end of its range changes nothing, yet the player still wants to see where it stands.
    const bool unchanged = text.empty();
    if (after.musicVolume != before.musicVolume || after.effectsVolume != before.effectsVolume || unchanged) {
        Append(text, std::string(Music.In(language)) + " " + std::to_string(after.musicVolume) + Separator +
                         Effects.In(language) + " " + std::to_string(after.effectsVolume));
    }
    return text;
}

