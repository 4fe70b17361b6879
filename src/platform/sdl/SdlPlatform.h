// What the SDL backend holds between calls: the window and its renderer, the audio device, pad 1
// and the pacing of the frames.
#pragma once

#include "platform/Desktop.h"
#include "platform/Overlay.h"
#include "platform/core/OverlayFrame.h"
#include "platform/sdl/DisplayScaling.h"
#include "platform/sdl/InputKeyTable.h"
#include "platform/sdl/OverlayEvents.h"
#include "platform/sdl/PacingFramePacer.h"
#include "platform/sdl/PointerReading.h"
#include "platform/sdl/ScaleWorker.h"
#include "platform/sdl/SharpScaling.h"

#include <SDL.h>

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

struct SdlPlatform {
    // Chosen before InitPlatform and kept across runs.
    bool windowed = true;
    std::string title = "Zembrak";
    DesktopSettings desktop;
    bool desktopChanged = false;
    int scaleRefused = 0; // the asked scale last told not to fit, so the line is given once
    // Which keys set which of the game's buttons.
    InputKeyAssignment keyAssignment = InputKeyAssignmentFor({});

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    // No renderer: the frame goes straight onto the window's own surface.
    bool windowSurface = false;
    SDL_AudioDeviceID audioDevice = 0;
    // Where the frame lands on the window's drawable, and whether bars surround it.
    FramePlacement placement;
    bool letterboxed = false;
    // The frame last sent to the window (empty until the first is), and whether the window may have lost
    // it since (a window event: exposed, resized, moved between modes) so that the next frame must be sent
    // whatever it is.
    std::vector<std::uint32_t> shownFrame;
    bool mustShow = true;
    bool frameShown = false; // since the window opened
    // The surround must be drawn whole with the next picture.
    bool surroundFresh = true;
    // A fitted picture: its scaling's tables, the thread that scales it and, on a renderer, the picture
    // at its fitted size.
    SmoothTables smooth;
    ScaleWorker scaler;
    std::vector<std::uint32_t> fitted;

    // What the first frame need not wait for (the pads, the font lookup) starts once it is shown.
    bool startFinished = false;

    // Pad 1: a mapped game controller, or else a raw joystick; none while unplugged.
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID padId = -1;

    // The executable's layer over the frame (Overlay.h), its drawing on the frame the game last made, and
    // the keys, pad buttons and mouse buttons it took.
    OverlayLayer* overlay = nullptr;
    OverlayFrame overlayFrame;
    OverlayTakes taken;

    bool closed = false;
    // Focus is taken as held until the window manager says otherwise: without one (a bare X server)
    // no focus event ever comes, and the game must still run.
    bool focused = true;

    bool pointerHidden = false;
    // What the game last told of itself (SetPointerSteering) and the menu on the frame (SetPointerMenu),
    // the pointer's part in steering and in the menu, and its moves and clicks since the pad bits were read.
    PointerReading pointer;
    int pointerScreenX = -1, pointerScreenY = -1; // where the pointer last moved to, on the screen
    // Until then the window is being placed anew (F11, a new size): the frame moves under the pointer,
    // whose motions are not the player's, and which steers again only once the player moves it.
    PacingNanos pointerRestsUntil = 0;

    // false: a steady 60 Hz timer paces the frames; true: presents wait for a trusted 60 Hz blank.
    bool vsyncPaced = false;
    PacingClock clock;
    PacingVsyncWatch vsyncWatch;
    PacingNanos lastPresent = 0;
};

SdlPlatform& Sdl();

// What the window is to show: the frame alone (the back buffer) or the surround with the frame in it,
// `width` x `height`, with the rows [firstRow, endRow) changed since it was last shown.
// A second band of changed rows, [otherFirst, otherEnd), may stand apart from the first: in play the
// panel's clock changes far from the ball, and the rows between them need not be sent.
struct ShownPicture {
    const std::uint32_t* pixels = nullptr;
    int width = ScreenWidth, height = ScreenHeight;
    int firstRow = 0, endRow = 0;
    int firstLeft = 0, firstRight = 0; // the columns the first band changed (0, 0: all of them)
    int otherFirst = 0, otherEnd = 0;
    int otherLeft = 0, otherRight = 0; // and the second's
    bool Unchanged() const { return firstRow >= endRow && otherFirst >= otherEnd; }
};
// The surround (SdlSurround.cpp): drawn by the layer and given the frame's changed rows [firstRow,
// endRow); and the picture last made, whole.
ShownPicture SdlComposePicture(const std::uint32_t* frame, int firstRow, int endRow);
ShownPicture SdlLastPicture();
// The last picture shown again, whole and at once (SdlPresent.cpp).
void SdlShowPictureAgain();
// The fitted picture's tables for the placement now, made anew when it changed.
const SmoothTables& SdlSmoothTables(int pictureWidth, int pictureHeight);

// The game's icon on the window (SdlWindowIcon.cpp).
void SdlSetWindowIcon();

// The graphics card's renderer for the window (SdlRendererChoice.cpp), asked to wait for the blank when
// `wantVsync`; nullptr where there is none, or only one the processor draws.
SDL_Renderer* SdlCreateRenderer(SDL_Window* window, bool wantVsync);
// SDL's software renderer, for a window whose surface the frame cannot go onto as it is; GL drawn by the
// processor for one that has no surface but through GL.
SDL_Renderer* SdlCreateSoftwareRenderer(SDL_Window* window);
// Whether the Wayland compositor SDL would start on offers no seat (SdlWaylandSeat.cpp).
bool SdlWaylandLacksSeat();

// The window's own surface in place of a renderer (SdlSurfacePresent.cpp): whether it can be used, and
// the picture's changed rows put on it and shown (`whole`: the entire picture and the bars), at a whole
// scale at once, or fitted on the scaling thread while the game's waits until `showAt`.
bool SdlUseWindowSurface();
void SdlShowOnWindowSurface(ShownPicture picture, bool whole);
void SdlScaleOntoWindowSurface(ShownPicture picture, bool whole, PacingNanos showAt);
// The window's first picture, at placement `p`, sent straight to its X server, ahead of the surface
// (SdlX11FirstFrame.cpp), black around it; false where the window is not an X window that takes the
// picture's pixels as they are.
bool SdlSendFirstFrameOverX11(const ShownPicture& picture, const FramePlacement& p);

// The size in pixels of what the window shows, by the renderer or the window surface.
void SdlDrawableSize(int& width, int& height);

// The monotonic clock, and an absolute wait on it that sleeps most of the way and ends precisely.
PacingNanos SdlNow();
void SdlWaitUntil(PacingNanos deadline);

// After the first frame is shown: starts what it did not wait for.
void SdlFinishStart();
// The sounds and then the default font's lookup, read ahead once the first frame is shown
// (DataReadAhead.cpp).
void SdlReadAheadAfterFirstFrame();

// Pad 1 (SdlPad.cpp).
void SdlStartPads();
void SdlOpenPad(int deviceIndex);
void SdlClosePad();
unsigned int SdlPadBits();

// The window's size and mode (SdlDisplay.cpp): the scale it opens at, fullscreen on and off, and the
// frame's place on the drawable after any change of size.
void SdlSizeWindow(SDL_Window* window);
void SdlSetFullscreen(bool fullscreen);
void SdlPlaceFrame();

// The executable's layer (SdlOverlay.cpp): the event given to it first (true when it took it), its drawing
// over the frame about to be shown, whether it holds the game still, and the frame drawn and shown again
// while it does.
bool SdlOverlayTakesEvent(const SDL_Event& e);
void SdlOverlayDraw();
bool SdlOverlayHolds();
void SdlOverlayRedrawHeld();

// Sends the back buffer to the window and holds the loop to 60 frames a second (SdlPresent.cpp).
void SdlShowFrame();

// The platform's own keys (SdlPlatformKeys.cpp): true when the key was one and has been handled.
bool SdlHandlePlatformKey(const SDL_KeyboardEvent& key);

// The pointer (SdlPointer.cpp): the pad bits it makes, given the bits of the keys and pad, and its
// showing or hiding after an event.
unsigned int SdlPointerBits(unsigned int keyAndPadBits);
void SdlPointerMoved();
// The frame moved under the pointer (a new size, fullscreen on or off): the bar stays where it is.
void SdlPointerPlacedAnew();
void SdlPointerClicked(const SDL_MouseButtonEvent& button);
// Whether a motion event puts the pointer elsewhere on the screen than the last one did.
bool SdlPointerMovedOnScreen(const SDL_MouseMotionEvent& motion);
// The frame pixel under a point of the window, which may lie off the frame.
FramePoint SdlFramePoint(int windowX, int windowY);
void SdlShowOrHidePointer();

// The mixer's volumes from the settings and the focus (SdlDesktop.cpp).
void SdlApplyVolumes();

// A hang-up taken as SIGTERM is, and the display's loss (SdlOutsideEnds.cpp): from SDL's start to its end.
void SdlWatchOutsideEnds();
void SdlStopWatchingOutsideEnds();

// The audio device (SdlAudioDevice.cpp), opened on a thread of its own; no device, or none in time, leaves
// the game silent. Closing tells whether an opening is still held inside SDL: its audio must then be left
// to the process's end.
void SdlOpenAudio();
bool SdlCloseAudio();
