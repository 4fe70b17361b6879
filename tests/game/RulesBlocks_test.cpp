// Bounces off blocks, what a hit does to each kind, and the pass over the grid.
#include "RulesFixture.h"

#include "game/Angles.h"
#include "game/BlockPass.h"

using RulesBlocks = RulesTest;

// Columns step by 24 pixels while a block is 48 wide, so column n spans 8 + 24n to 56 + 24n.
// Column 25 gives 608 to 656, and column 1 starts at 32, in the middle of column 0. Rows are 24
// high and do not overlap.
TEST(RulesBlockGeometry, CellBoxesOverlapByHalfABlock) {
    const CellBox first = CellBoxOf(0, 0);
    EXPECT_EQ(first.left, 8);
    EXPECT_EQ(first.right, 56);
    EXPECT_EQ(first.top, 0);
    EXPECT_EQ(first.bottom, 24);
    const CellBox last = CellBoxOf(25, 14);
    EXPECT_EQ(last.left, 608);
    EXPECT_EQ(last.right, 656);
    EXPECT_EQ(last.bottom, 360);
    EXPECT_EQ(CellBoxOf(1, 0).left, 32);
    EXPECT_EQ(CellCentreX(25), 632);
    EXPECT_EQ(CellCentreY(14), 348);
}

// Because neighbouring boxes overlap, one x can lie in two of them, and the cell is chosen by the
// left 24 pixels alone. So x 31 belongs to column 0 and x 32 to column 1. The right half of column
// 25 has no cell after it, which is why 632 is already outside although that box reaches 656.
TEST(RulesBlockGeometry, APointFallsInTheCellWhoseLeftHalfHoldsIt) {
    const struct {
        int x, y;
        bool inside;
        int column, row;
    } table[] = {
        {8, 0, true, 0, 0},   {31, 23, true, 0, 0},   {32, 24, true, 1, 1},    {631, 359, true, 25, 14},
        {7, 10, false, 0, 0}, {632, 10, false, 0, 0}, {100, 360, false, 0, 0}, {100, -1, false, 0, 0},
    };
    for (const auto& t : table) {
        int column = -1, row = -1;
        EXPECT_EQ(CellAtPoint(t.x, t.y, column, row), t.inside) << t.x << "," << t.y;
        if (t.inside) {
            EXPECT_EQ(column, t.column) << t.x;
            EXPECT_EQ(row, t.row) << t.y;
            const CellBox box = CellBoxOf(column, row);
            // The ranges are half-open: the left and top edges belong to the cell, the far edges
            // to the next one.
            EXPECT_TRUE(box.left <= t.x && t.x < box.left + CellPitch && box.top <= t.y && t.y < box.bottom);
        }
    }
}

TEST(RulesReflect, SevenCasesAndTheirSnaps) {
    // Column 2, row 3: left 56, right 104, top 72, bottom 96.
    const CellBox box = CellBoxOf(2, 3);
    const double a = 0.5;
    // Mirroring about the vertical gives pi - a, here about 2.6416. It is written out in this
    // longer form because the angles are compared exactly, and an equivalent formula may round
    // differently in the last bit.
    const double mirrored = a - 2 * (a - 1.570796325);
    // The snap distances are not symmetric: 2 pixels beyond the top, bottom and left edges (70,
    // 98, 54) but 3 beyond the right one (107). A ball inside goes to the edge of the half it is
    // in. The middle line is (72 + 96) / 2 = 84, where neither half applies and nothing changes.
    const struct {
        const char* name;
        double x, y;
        double ex, ey, eangle;
    } table[] = {
        {"bottom edge", 80, 97, 80, 98, -a},
        {"top edge", 80, 71, 80, 70, -a},
        {"left edge", 55, 84, 54, 84, mirrored},
        {"right edge", 105, 84, 107, 84, mirrored},
        {"inside, lower half", 80, 90, 80, 98, -a},
        {"inside, upper half", 80, 78, 80, 70, -a},
        {"inside, on the middle line", 80, 84, 80, 84, a},
        {"corner: vertical wins", 57, 97, 57, 98, -a},
        {"bottom edge just inside the box", 80, 93.5, 80, 98, -a},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        Ball ball;
        ball.x = c.x;
        ball.y = c.y;
        ball.angle = a;
        ball.speed = 5;
        ReflectOffBlock(ball, box);
        EXPECT_EQ(ball.x, c.ex);
        EXPECT_EQ(ball.y, c.ey);
        EXPECT_EQ(ball.angle, c.eangle);
        EXPECT_EQ(ball.speed, 5);
    }
}

// Rings are placed at the block's centre and flashes at its top-left corner, so the expected
// position depends on the style. Kinds 5 and 8 break without an effect. Kind 6 survives and leaves
// the count alone, as do 0 and the values outside the kinds.
TEST_F(RulesBlocks, EachKindOnAHit) {
    // Column 3, row 2: centre (104, 60), top-left (80, 48).
    const struct {
        int kind;
        int after;
        int blocksLeftChange;
        Cues cues;
        int effect;
        double ex, ey;
    } table[] = {
        {1, 0, -1, {"SndHit"}, EffectRing, 104, 60}, {2, 1, 0, {"SndHit"}, EffectFlash, 80, 48},
        {3, 2, 0, {"SndHit"}, EffectFlash, 80, 48},  {4, 0, -1, {"SndHit", "SndPower"}, EffectRing, 104, 60},
        {5, 0, -1, {"SndHit"}, EffectFree, 0, 0},    {6, 6, 0, {"SndMetal"}, EffectFlash, 80, 48},
        {7, 0, -1, {"SndHit"}, EffectRing, 104, 60}, {8, 0, -1, {"SndHit"}, EffectFree, 0, 0},
        {9, 0, -1, {"SndHit"}, EffectRing, 104, 60}, {0, 0, 0, {}, EffectFree, 0, 0},
        {-49, -49, 0, {}, EffectFree, 0, 0},         {12, 12, 0, {}, EffectFree, 0, 0},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.kind);
        // A fresh state empties the effect pool, so each case finds its effect in slot 0. It also
        // wipes the sound handles, which must be given again before the cues can be named.
        state = GameState{};
        GiveSoundHandles(state);
        // The grid is indexed by column first, then row.
        state.BlockGrid[3][2] = c.kind;
        state.BlocksLeft = 10;
        state.Ball.speed = 5;
        state.RecoveryTimer = 17;
        ApplyBlockHit(state, 3, 2);
        EXPECT_EQ(state.BlockGrid[3][2], c.after);
        EXPECT_EQ(state.BlocksLeft, 10 + c.blocksLeftChange);
        EXPECT_EQ(TakeCues(), c.cues);
        EXPECT_EQ(state.Effects[0].style, c.effect);
        EXPECT_EQ(BusyEffects(), c.effect == EffectFree ? 0 : 1);
        if (c.effect != EffectFree) {
            EXPECT_EQ(state.Effects[0].x, c.ex);
            EXPECT_EQ(state.Effects[0].y, c.ey);
            EXPECT_EQ(state.Effects[0].age, 1);
        }
        // Only kind 4 touches the speed and the timer: 5 becomes 8 and 17 becomes 60. The odd
        // starting value 17 shows that the other kinds leave the timer as it was.
        EXPECT_EQ(state.Ball.speed, c.kind == 4 ? 8 : 5);
        EXPECT_EQ(state.RecoveryTimer, c.kind == 4 ? 60 : 17);
    }
}

// Each hit lowers the kind by one, and the count drops only on the step from 1 to 0. Counting
// every hit would take BlocksLeft from 1 to -2.
TEST_F(RulesBlocks, AThreeHitBlockCountsOnceWhenItFinallyBreaks) {
    state.BlockGrid[0][0] = 3;
    state.BlocksLeft = 1;
    const int expectedKinds[] = {2, 1, 0};
    for (int kind : expectedKinds) {
        ApplyBlockHit(state, 0, 0);
        EXPECT_EQ(state.BlockGrid[0][0], kind);
        EXPECT_EQ(state.BlocksLeft, kind == 0 ? 0 : 1);
    }
    // Nothing ages the effects here, so the three hits fill slots 0, 1 and 2 in order.
    EXPECT_EQ(state.Effects[0].style, EffectFlash);
    EXPECT_EQ(state.Effects[1].style, EffectFlash);
    EXPECT_EQ(state.Effects[2].style, EffectRing);
}

// A second bounce would negate the angle again and send the ball back to -1.0, up through the
// blocks. The bounce is therefore limited to the first block of the pass, while the damage is not.
// After the snap to y 98 the ball's box starts at 95, still above the bottom edge at 96, so column
// 4 is struck too.
TEST_F(RulesBlocks, OneBounceButEveryOverlappedBlockIsStruck) {
    // Columns 2 and 4 of row 3 meet at x = 104; column 3 between them is empty.
    state.BlockGrid[2][3] = 1;
    state.BlockGrid[4][3] = 1;
    state.BlocksLeft = 2;
    state.Ball.x = 104;
    state.Ball.y = 97;
    state.Ball.angle = -1.0;
    BlockPass(state);
    EXPECT_EQ(state.BlockGrid[2][3], 0);
    EXPECT_EQ(state.BlockGrid[4][3], 0);
    EXPECT_EQ(state.BlocksLeft, 0);
    EXPECT_EQ(TakeCues(), (Cues{"SndHit", "SndHit"}));
    // Turned once, off the bottom of the block met first.
    EXPECT_EQ(state.Ball.angle, 1.0);
    EXPECT_EQ(state.Ball.y, 98);
    EXPECT_EQ(state.Effects[0].x, 80); // column 2's ring first
    EXPECT_EQ(state.Effects[1].x, 128);
    // The flag is down again when the pass ends, even though blocks were struck.
    EXPECT_EQ(state.BlockHitThisFrame, 0);
}

// At y 90 the ball's box ends at 93, short of row 4, which starts at 96. The snap to 98 stretches
// it from 95 to 101, so the later cell now overlaps. This depends on testing each cell against the
// current ball, not a copy taken before the pass.
TEST_F(RulesBlocks, LaterCellsSeeTheMovedBall) {
    // Wholly inside the block of column 2, row 3, below its middle: the snap puts the ball into row 4.
    state.BlockGrid[2][3] = 1;
    state.BlockGrid[2][4] = 1;
    state.BlocksLeft = 2;
    state.Ball.x = 80;
    state.Ball.y = 90;
    state.Ball.angle = -1.0;
    BlockPass(state);
    EXPECT_EQ(state.Ball.y, 98);
    EXPECT_EQ(state.BlocksLeft, 0);
    EXPECT_EQ(state.Ball.angle, 1.0);
}

// The unbreakable block uses up the one bounce, yet the plain block behind it in the order still
// breaks. BlocksLeft starts at 1 because metal is not counted.
TEST_F(RulesBlocks, MetalAndPlainInOnePassBounceOffTheFirstOnly) {
    state.BlockGrid[2][3] = 6;
    state.BlockGrid[4][3] = 1;
    state.BlocksLeft = 1;
    state.Ball.x = 104;
    state.Ball.y = 97;
    state.Ball.angle = -1.0;
    BlockPass(state);
    EXPECT_EQ(TakeCues(), (Cues{"SndMetal", "SndHit"}));
    EXPECT_EQ(state.BlockGrid[2][3], 6);
    EXPECT_EQ(state.BlocksLeft, 0);
    EXPECT_EQ(state.Effects[0].style, EffectFlash);
    EXPECT_EQ(state.Effects[1].style, EffectRing);
    EXPECT_EQ(state.Ball.angle, 1.0);
}

// The ball reaches 3 pixels up from its centre, so 99 - 3 = 96 equals the block's bottom. The
// overlap test is strict, and equal edges do not count.
TEST_F(RulesBlocks, TouchingIsNotOverlapping) {
    state.BlockGrid[2][3] = 1;
    state.BlocksLeft = 1;
    state.Ball.x = 80;
    state.Ball.y = 99; // the ball's box starts exactly at the block's bottom edge
    state.Ball.angle = -1.0;
    BlockPass(state);
    EXPECT_EQ(state.BlockGrid[2][3], 1);
    EXPECT_EQ(state.Ball.angle, -1.0);
    EXPECT_TRUE(TakeCues().empty());
}

// The pass treats a nonzero cell as solid even when its value is no known kind, so the ball turns.
// The hit itself then changes neither the cell nor the count, and plays no cue.
TEST_F(RulesBlocks, AValueOutsideTheKindsBouncesAndNeverBreaks) {
    state.BlockGrid[2][3] = -49;
    state.BlocksLeft = 1;
    state.Ball.x = 80;
    state.Ball.y = 97;
    state.Ball.angle = -1.0;
    BlockPass(state);
    EXPECT_EQ(state.BlockGrid[2][3], -49);
    EXPECT_EQ(state.BlocksLeft, 1);
    EXPECT_EQ(state.Ball.angle, 1.0);
    EXPECT_TRUE(TakeCues().empty());
}

// Being struck and being bounced off are separate: the block drops from 2 to 1 while the ball
// keeps its angle and position.
TEST_F(RulesBlocks, OnTheMiddleLineTheBlockIsHitWithoutABounce) {
    state.BlockGrid[2][3] = 2;
    state.BlocksLeft = 1;
    state.Ball.x = 80;
    state.Ball.y = 84;
    state.Ball.angle = -1.0;
    BlockPass(state);
    EXPECT_EQ(state.BlockGrid[2][3], 1);
    EXPECT_EQ(state.Ball.angle, -1.0);
    EXPECT_EQ(state.Ball.y, 84);
}
