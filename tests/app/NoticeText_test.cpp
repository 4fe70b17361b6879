// What a notice tells after each platform key: the change it made, in the player's language, and the
// volumes even when a key at the end of their range changed nothing.
#include <gtest/gtest.h>

#include "app/overlay/NoticeText.h"

namespace {

struct NoticeCase {
    const char* what;
    DesktopSettings after;
    const char* language;
    const char* expected;
};

DesktopSettings With(void (*change)(DesktopSettings&)) {
    DesktopSettings s;
    s.musicVolume = 70;
    s.effectsVolume = 70;
    change(s);
    return s;
}

TEST(NoticeText, SaysWhatTheKeyChanged) {
    const NoticeCase cases[] = {
        {"fullscreen", With([](DesktopSettings& s) { s.fullscreen = true; }), "en", "Fullscreen"},
        {"mute", With([](DesktopSettings& s) { s.muted = true; }), "en", "Sound off"},
        {"volume down", With([](DesktopSettings& s) { s.musicVolume = s.effectsVolume = 60; }), "en",
         "Music 60 · Effects 60"},
        {"scale", With([](DesktopSettings& s) { s.scale = 2; }), "en", "2×"},
        {"nothing changed", With([](DesktopSettings&) {}), "en", "Music 70 · Effects 70"},
        {"in Japanese", With([](DesktopSettings& s) { s.muted = true; }), "ja", "消音"},
    };
    const DesktopSettings before = With([](DesktopSettings&) {});
    for (const NoticeCase& c : cases)
        EXPECT_EQ(NoticeText(before, c.after, c.language), c.expected) << c.what;
}

TEST(NoticeText, AVolumeKeyWhileMutedSaysTheSoundIsBack) {
    DesktopSettings before;
    before.muted = true;
    before.musicVolume = before.effectsVolume = 70;
    DesktopSettings after = before;
    after.muted = false;
    after.musicVolume = after.effectsVolume = 80;
    EXPECT_EQ(NoticeText(before, after, "en"), "Sound on · Music 80 · Effects 80");
}

} // namespace
