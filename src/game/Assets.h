// The pictures and sounds the game loads at start-up, in their loading order, with the sounds' volumes.
#pragma once

#include "game/GameState.h"

enum AssetKind : int {
    AssetImage,
    AssetBlockPieces, // one picture cut into the ten block pictures
    AssetSound,
};

struct AssetRow {
    AssetKind kind;
    int GameState::*handle; // nullptr for the block pieces, which fill ImgBlock
    const char* path;
    int volume; // sounds only, 0 to 255
};

constexpr int AssetCount = 20;

inline constexpr AssetRow AssetTable[AssetCount] = {
    {AssetImage, &GameState::ImgBar, "./data/bar.bmp", 0},
    {AssetBlockPieces, nullptr, "./data/block2.bmp", 0},
    {AssetImage, &GameState::ImgTitle, "./data/title.png", 0},
    {AssetImage, &GameState::ImgHeart, "./data/heart.bmp", 0},
    {AssetImage, &GameState::ImgGameOver, "./data/gameover.png", 0},
    {AssetImage, &GameState::ImgClear, "./data/clear.png", 0},
    {AssetImage, &GameState::ImgBullet, "./data/bullet.bmp", 0},
    {AssetImage, &GameState::ImgPause, "./data/pause.png", 0},
    {AssetImage, &GameState::ImgPause1, "./data/pause1.png", 0},
    {AssetImage, &GameState::ImgPause2, "./data/pause2.png", 0},
    {AssetSound, &GameState::SndCursor, "./data/cursor5.wav", 128},
    {AssetSound, &GameState::SndDecide, "./data/decide18.wav", 128},
    {AssetSound, &GameState::SndLaunch, "./data/gun14_a.wav", 64},
    {AssetSound, &GameState::SndHit, "./data/push29.wav", 64},
    {AssetSound, &GameState::SndMetal, "./data/metal13.wav", 64},
    {AssetSound, &GameState::SndPower, "./data/power00.wav", 128},
    {AssetSound, &GameState::SndShot, "./data/shoot04.wav", 8},
    {AssetSound, &GameState::SndCrash, "./data/mecha02.wav", 128},
    {AssetSound, &GameState::SndPause, "./data/decide4.wav", 64},
    {AssetImage, &GameState::ImgBall, "./data/ball.bmp", 0},
};

// The last row, the ball, is loaded among the first values rather than with the other pictures.
constexpr int BallPictureRow = AssetCount - 1;

// Every picture but the ball, then every sound, then the sounds' volumes.
void LoadAssets(GameState& state);
// The ball's picture.
void LoadBallPicture(GameState& state);
