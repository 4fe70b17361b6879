// The whole state of the game: one record, owned by the frame loop, with fixed arrays and no heap memory.
#pragma once

enum Screen : int {
    ScreenTitle = 0,
    ScreenPlay = 1,
    ScreenStageSelect = 2,
};

enum Overlay : int {
    OverlayNone = 0,
    OverlayGameOver = 1,
    OverlayClear = 2,
    OverlayPause = 3,
};

enum BallMode : int {
    BallLost = 0,
    BallHeld = 1,
    BallFlying = 2,
};

enum EffectStyle : int {
    EffectFree = 0,
    EffectRing = 1,
    EffectFlash = 2,
};

constexpr int GridColumns = 26;
constexpr int GridRows = 15;
constexpr int PoolSize = 120;
constexpr int BlockPictureCount = 10;

struct Ball {
    double x = 320;
    double y = 438;
    double angle = 0;
    double speed = 0;
};

struct Effect {
    double x = 0;
    double y = 0;
    int style = EffectFree;
    int age = 0;
};

struct Shot {
    double x = 0;
    double y = 0;
    double angle = 0;
    double speed = 0;
    int active = 0;
};

// This frame's buttons, decoded from the pad bits at the top of the frame.
struct ButtonFlags {
    int A = 0;
    int B = 0;
    int Up = 0;
    int Down = 0;
    int Left = 0;
    int Right = 0;
    int L = 0;
};

// Last frame's buttons; Left and Right act while down and need no latch.
struct HeldFlags {
    int A = 0;
    int B = 0;
    int Up = 0;
    int Down = 0;
    int L = 0;
};

struct GameState {
    // Screen flow
    enum Screen Screen = ScreenTitle;
    enum Overlay Overlay = OverlayNone;
    int MenuCursor = 0;
    int JingleStarted = 0;
    int FrameCount = 0;
    // A run of stages: A on a cleared stage starts the next one instead of going back to the title.
    // Set once at start-up from the run's options; no rule of a single stage reads it.
    int StagesInARow = 0;
    // The stage StartStage last started, 0 to 7: the pause menu takes MenuCursor for its own entries.
    int StagePlayed = 0;

    // Ball and bar
    struct Ball Ball;
    enum BallMode BallMode = BallLost;
    int PaddleX = 320;
    int Lives = 0;
    int RecoveryTimer = 0;

    // Blocks, indexed [column][row]
    int BlockGrid[GridColumns][GridRows] = {};
    int BlocksLeft = 0;
    int BlockHitThisFrame = 0;

    // Effects and shots
    Effect Effects[PoolSize];
    Shot Shots[PoolSize];
    int SpiralStep = 0;

    // Input
    ButtonFlags ButtonsDown;
    HeldFlags HeldLast;

    // Assets: platform handles, -1 where a load failed
    int ImgBar = -1;
    int ImgBlock[BlockPictureCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int ImgTitle = -1;
    int ImgHeart = -1;
    int ImgGameOver = -1;
    int ImgClear = -1;
    int ImgBullet = -1;
    int ImgPause = -1;
    int ImgPause1 = -1;
    int ImgPause2 = -1;
    int ImgBall = -1;
    int SndCursor = -1;
    int SndDecide = -1;
    int SndLaunch = -1;
    int SndHit = -1;
    int SndMetal = -1;
    int SndPower = -1;
    int SndShot = -1;
    int SndCrash = -1;
    int SndPause = -1;
};
