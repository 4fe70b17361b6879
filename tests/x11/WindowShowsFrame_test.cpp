// What an X window shows of the frame, read back from a private Xvfb: the first frame, which goes to the
// server ahead of the window's surface, and the next ones through the surface, at 1x, at 2x, in
// fullscreen with bars and inside the surround.
#include "platform/Desktop.h"
#include "platform/Draw.h"
#include "platform/Window.h"
#include "platform/core/DrawingCore.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/FramePattern.h"

// gtest before Xlib, whose None macro would break it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

// Under LeakSanitizer: the D-Bus library SDL opens keeps a buffer to the end, which is not the game's to
// free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

// One Xvfb for the whole binary, large enough for a 2x window; its root white, so that bars the game
// leaves unpainted show.
class PrivateXServer : public ::testing::Environment {
  public:
    void SetUp() override {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        server_ = fork();
        if (server_ == 0) {
            dup2(pipeEnds[1], 3);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-noreset", "-wr", "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        char number[16] = {};
        const ssize_t got = read(pipeEnds[0], number, sizeof number - 1);
        close(pipeEnds[0]);
        if (got <= 0)
            return;
        const std::string name = ":" + std::string(number, std::strcspn(number, "\n"));
        // Taken as up once it answers, which on a loaded machine can come after it names its display.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (Display* display = XOpenDisplay(name.c_str())) {
                XCloseDisplay(display);
                display_ = name;
                setenv("DISPLAY", display_.c_str(), 1);
                setenv("SDL_VIDEODRIVER", "x11", 1);
                return;
            }
            usleep(100000);
        }
        std::fprintf(stderr, "Xvfb named display %s but never answered there\n", name.c_str());
    }
    void TearDown() override {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    static bool Running() { return !display_.empty(); }

  private:
    pid_t server_ = -1;
    static std::string display_;
};
std::string PrivateXServer::display_;
[[maybe_unused]] const auto* const xServer = ::testing::AddGlobalTestEnvironment(new PrivateXServer);

// The window's pixels as the server holds them, counted against the back buffer under the placement
// (black off the frame); -1 when the window cannot be read.
int WrongWindowPixels(const FramePlacement& p) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(Sdl().window, &info) || info.subsystem != SDL_SYSWM_X11)
        return -1;
    Display* display = info.info.x11.display;
    XSync(display, False);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, info.info.x11.window, &attributes);
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return -1;
    const std::uint32_t* frame = BackBufferPixels();
    int wrong = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            // The field inside the picture; around it a surround no layer draws stays black, as bars do.
            const int fx = x - p.x - p.picture.fieldX * p.scale, fy = y - p.y - p.picture.fieldY * p.scale;
            const bool on = fx >= 0 && fy >= 0 && fx < ScreenWidth * p.scale && fy < ScreenHeight * p.scale;
            const std::uint32_t want = on ? frame[(fy / p.scale) * ScreenWidth + fx / p.scale] : 0u;
            const auto got = static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0x00FFFFFFu);
            if (got != want && ++wrong <= 3)
                ADD_FAILURE() << "window pixel (" << x << ", " << y << ") is " << std::hex << got
                              << ", expected " << want;
        }
    }
    if (image->width != 2 * p.x + p.width || image->height != 2 * p.y + p.height) {
        ADD_FAILURE() << "the window is " << image->width << " x " << image->height;
        wrong = -1;
    }
    XDestroyImage(image);
    return wrong;
}

// Whether the window's surface is still as new: nothing written to it.
bool SurfaceUntouched() {
    SDL_Surface* surface = SDL_GetWindowSurface(Sdl().window);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w * 4; ++x) {
            if (row[x] != 0)
                return false;
        }
    }
    return true;
}

struct Opening {
    const char* name;
    bool fullscreen;
    int scale;
    FramePlacement placement;
    bool surround = false;
};

void PrintTo(const Opening& opening, std::ostream* out) {
    *out << opening.name;
}

class WindowShowsFrame : public ::testing::TestWithParam<Opening> {};

TEST_P(WindowShowsFrame, FirstFrameAheadOfTheSurfaceThenTheSurface) {
    if (!PrivateXServer::Running())
        GTEST_SKIP() << "no Xvfb to open the window on";
    const Opening& opening = GetParam();
    DesktopSettings settings;
    settings.fullscreen = opening.fullscreen;
    settings.scale = opening.scale;
    settings.surround = opening.surround;
    SetDesktopSettings(settings);
    ASSERT_EQ(InitPlatform(), 0);
    ASSERT_TRUE(Sdl().windowSurface)
        << "without a graphics card the frame should go onto the window's surface";

    DrawPattern(0);
    ASSERT_EQ(PresentFrame(), 0);
    EXPECT_EQ(WrongWindowPixels(opening.placement), 0) << "the first frame";
    EXPECT_TRUE(SurfaceUntouched()) << "the first frame should reach the server ahead of the surface";

    // The same frame again: the surface must take all of it, though no row changed.
    PumpMessages();
    ASSERT_EQ(PresentFrame(), 0);
    EXPECT_EQ(WrongWindowPixels(opening.placement), 0) << "the first frame, through the surface";
    EXPECT_FALSE(SurfaceUntouched());

    PumpMessages();
    DrawPattern(0x000101);
    ASSERT_EQ(PresentFrame(), 0);
    EXPECT_EQ(WrongWindowPixels(opening.placement), 0) << "a later frame";
    ShutdownPlatform();
}

INSTANTIATE_TEST_SUITE_P(
    Openings, WindowShowsFrame,
    ::testing::Values(
        Opening{"OneToOne", false, 1, {0, 0, ScreenWidth, ScreenHeight, 1, false, {}}},
        Opening{"Double", false, 2, {0, 0, 2 * ScreenWidth, 2 * ScreenHeight, 2, false, {}}},
        Opening{"FullscreenWithBars", true, 0, {0, 32, 2 * ScreenWidth, 2 * ScreenHeight, 2, false, {}}},
        Opening{"InTheSurround",
                false,
                1,
                {0, 0, SurroundLeastWidth, SurroundLeastHeight, 1, false,
                 LaySurround(SurroundLeastWidth, SurroundLeastHeight)},
                true}),
    [](const ::testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

} // namespace
