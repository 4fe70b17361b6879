// Claiming, ageing and freeing the effect and shot slots.
#include "RulesFixture.h"

#include "game/Pools.h"

using RulesPools = RulesTest;

// The busy slot 0 is passed over, so the new effects land in slots 1 and 2. A new effect starts at
// age 1, the first age that is shown.
TEST_F(RulesPools, EffectsTakeTheLowestFreeSlotsInOrder) {
    state.Effects[0].style = EffectRing;
    state.Effects[0].age = 4;
    SpawnEffect(state, EffectFlash, 10, 20);
    SpawnEffect(state, EffectRing, 30, 40);
    EXPECT_EQ(state.Effects[1].style, EffectFlash);
    EXPECT_EQ(state.Effects[1].x, 10);
    EXPECT_EQ(state.Effects[1].y, 20);
    EXPECT_EQ(state.Effects[1].age, 1);
    EXPECT_EQ(state.Effects[2].style, EffectRing);
    EXPECT_EQ(state.Effects[2].x, 30);
}

// Running effects are never evicted: with no free slot the request is dropped, and both style and
// age stay as they were.
TEST_F(RulesPools, AFullEffectPoolDropsTheNewEffect) {
    for (Effect& e : state.Effects) {
        e.style = EffectFlash;
        e.age = 2;
    }
    SpawnEffect(state, EffectRing, 1, 1);
    for (const Effect& e : state.Effects) {
        ASSERT_EQ(e.style, EffectFlash);
        ASSERT_EQ(e.age, 2);
    }
}

// Each age is checked before the ageing step, so ages 1 to 6 are seen and the sixth call frees the
// slot. The next claim takes slot 0 again and restarts its age at 1.
TEST_F(RulesPools, AnEffectShowsSixAgesThenItsSlotIsFirstToBeClaimed) {
    SpawnEffect(state, EffectRing, 5, 5);
    SpawnEffect(state, EffectFlash, 6, 6);
    for (int shown = 1; shown <= 6; ++shown) {
        EXPECT_EQ(state.Effects[0].age, shown);
        EXPECT_EQ(state.Effects[0].style, EffectRing);
        AgeEffects(state);
    }
    EXPECT_EQ(state.Effects[0].style, EffectFree);
    EXPECT_EQ(state.Effects[1].style, EffectFree);
    SpawnEffect(state, EffectFlash, 7, 7);
    EXPECT_EQ(state.Effects[0].style, EffectFlash);
    EXPECT_EQ(state.Effects[0].age, 1);
}

// The last four arguments are x, y, angle and speed. Unlike SpawnEffect, the call reports whether
// a slot was found.
TEST_F(RulesPools, ShotsTakeTheLowestFreeSlotAndReportAFullPool) {
    state.Shots[0].active = 1;
    EXPECT_TRUE(SpawnShot(state, 1, 2, 3, 4));
    const Shot& shot = state.Shots[1];
    EXPECT_EQ(shot.active, 1);
    EXPECT_EQ(shot.x, 1);
    EXPECT_EQ(shot.y, 2);
    EXPECT_EQ(shot.angle, 3);
    EXPECT_EQ(shot.speed, 4);
    FillShots();
    EXPECT_FALSE(SpawnShot(state, 9, 9, 9, 9));
    EXPECT_EQ(FirstFreeShot(state), -1);
    // FillShots put every x at 320, so a 9 would mean that a live shot had been overwritten.
    for (const Shot& s : state.Shots) {
        ASSERT_NE(s.x, 9);
    }
}
