// The platform loads every shipped picture, sound and tune: the files are not only well-formed on paper.
#include <gtest/gtest.h>

#include <string>

#include "content/ContentFiles.h"
#include "platform/Draw.h"
#include "platform/Sound.h"
#include "platform/Window.h"

namespace {

// Opens the real platform layer once for the whole suite and feeds it the files in data/, taking a
// handle of zero or more, or a status of 0, as success. The tests share that one running platform,
// so what one loads or plays is still there for the next until the suite shuts it down.
class PlatformLoadsAssets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(InitPlatform(), 0); }
    static void TearDownTestSuite() { ShutdownPlatform(); }
};

TEST_F(PlatformLoadsAssets, EveryPictureLoadsAndTheBlockSheetCutsIntoTenPieces) {
    for (const char* name : {"bar.bmp", "title.png", "heart.bmp", "gameover.png", "clear.png", "bullet.bmp",
                             "pause.png", "pause1.png", "pause2.png", "ball.bmp"}) {
        EXPECT_GE(LoadImageFile(content::DataPath(name).c_str(), 0), 0) << name;
    }
    int pieces[10];
    // Ten columns by one row of 48 x 24 pieces use up the 480 x 24 sheet exactly.
    ASSERT_EQ(LoadImagePieces(content::DataPath("block2.bmp").c_str(), 10, 10, 1, 48, 24, pieces, 0), 0);
    for (int handle : pieces) {
        EXPECT_GE(handle, 0);
    }
}

TEST_F(PlatformLoadsAssets, EverySoundLoadsAndEveryTuneStarts) {
    for (const char* name : {"cursor5.wav", "decide18.wav", "gun14_a.wav", "push29.wav", "metal13.wav",
                             "power00.wav", "shoot04.wav", "mecha02.wav", "decide4.wav"}) {
        EXPECT_GE(LoadSoundMemBase(content::DataPath(name).c_str(), 3, -1), 0) << name;
    }
    for (const char* name : {"sol_forest004.mid", "sol_forest006.mid", "sol_cave018.mid", "sol_cave022.mid",
                             "sol_forest005.mid", "sol_cave024.mid", "sol_cave004.mid", "nm119.mid",
                             "sol_piano001.mid", "sol_fanfare001.mid", "ending.mid"}) {
        // Each tune starts while the one before is still playing; only the last is halted.
        EXPECT_EQ(StartMusic(content::DataPath(name).c_str(), PlayLoop), 0) << name;
    }
    HaltMusic();
}

} // namespace
