// Images, the 640 x 480 back buffer and the shapes and text drawn into it.
#pragma once

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
// SetDrawTarget's value for the back buffer.
constexpr int DrawTargetBack = -2;

// A packed colour as ColorOf makes it; only the drawing operations look inside.
using Color = unsigned int;

// A BMP or PNG file as an image handle, or -1. The flag is 0 in every call.
int LoadImageFile(const char* path, int flag);
// Cuts one picture into `count` pieces of w x h, `across` per row; writes a handle per piece.
// 0, or -1 with every entry of `handles` left unusable (-1).
int LoadImagePieces(const char* path, int count, int across, int down, int w, int h, int* handles,
                    int flag);

int SetDrawTarget(int target);
// Every pixel of the back buffer becomes black.
int ClearTarget();
// Whole image with its top-left pixel at (x, y); black is transparent for images without alpha,
// images with alpha blend by it. -1 for an unusable handle.
int DrawImage(int x, int y, int handle, int transparent);
// Whole image scaled by nearest neighbour onto x1..x2-1, y1..y2-1.
int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent);
// Pixels x1..x2-1, y1..y2-1 take the colour (filled is 1 in every call).
int FillBox(int x1, int y1, int x2, int y2, Color color, int filled);
// One-pixel midpoint circle outline (filled is 0 in every call).
int DrawCircleOutline(int x, int y, int radius, Color color, int filled);
Color ColorOf(int red, int green, int blue);
// One line of UTF-8 text in the default 16-pixel fixed-pitch font, top-left corner at (x, y).
// Glyph pixels take the colour; the rest is left alone. edgeColor is unused.
int DrawTextLine(int x, int y, const char* text, Color color, Color edgeColor);
// The width in pixels DrawTextLine's pen advances over `text`; 0 without a font.
int TextLineWidth(const char* text);
