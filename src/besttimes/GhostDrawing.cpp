// Outlines in a pale blue no picture of the game uses, one pixel wide: seen, never in the way.
#include "besttimes/GhostDrawing.h"

#include "game/Paddle.h"
#include "game/Pixels.h"
#include "platform/Draw.h"

namespace {

constexpr int BallRadius = 4;
// The bar's picture is 24 pixels high; its body, which the outline follows, is the upper two thirds.
constexpr int BarBodyHeight = 16;

void DrawFrameOf(int x1, int y1, int x2, int y2, Color color) {
    FillBox(x1, y1, x2, y1 + 1, color, 1);
    FillBox(x1, y2 - 1, x2, y2, color, 1);
    FillBox(x1, y1 + 1, x1 + 1, y2 - 1, color, 1);
    FillBox(x2 - 1, y1 + 1, x2, y2 - 1, color, 1);
}

} // namespace

void DrawGhost(const GhostPose& pose) {
    const Color faint = ColorOf(110, 150, 230);
    DrawFrameOf(pose.paddleX - PaddleHalfWidth, PaddleTopY, pose.paddleX + PaddleHalfWidth,
                PaddleTopY + BarBodyHeight, faint);
    if (pose.ballMode != BallLost) {
        DrawCircleOutline(PixelOf(pose.ballX), PixelOf(pose.ballY), BallRadius, faint, 0);
    }
}
