// The game ended from outside the window: the terminal hung up, the display went away under it, or another
// program destroyed the window.
#include "platform/Desktop.h"
#include "platform/sdl/SdlPlatform.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

void (*saveRun)(void*) = nullptr;
void* saveRunUser = nullptr;

struct sigaction hangUpBefore {};
bool hangUpTaken = false;

// Xlib's own handler prints several lines and calls exit(), whose destructors find the audio loader's thread
// still running and abort: the run, its recording and an unsaved setting all lost. This one saves them and
// ends the process without running any destructor. It must not return: Xlib would exit after it.
[[noreturn]] void SaveAndEnd(const char* line, std::size_t length) {
    const ssize_t told = write(STDERR_FILENO, line, length);
    (void)told;
    if (saveRun != nullptr) {
        saveRun(saveRunUser);
    }
    _exit(DisplayLostStatus);
}

int OnDisplayGone(void* /*display*/) {
    static const char line[] = "zembrak: the connection to the display was lost (its X server ended or the "
                               "window was killed); the game ends\n";
    SaveAndEnd(line, sizeof line - 1);
}

// A request the X server refused, which SDL did not expect. Xlib's own handler prints a report and calls
// exit(), with the same end as a lost connection. Another program destroying the window (a window
// manager's kill, xdotool) leaves the connection open, and the next request on the window is refused: the
// game cannot go on without it, and ends as it does when the display goes.
int OnRequestRefused(Display* /*display*/, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        static const char line[] = "zembrak: the window was destroyed by another program; the game ends\n";
        SaveAndEnd(line, sizeof line - 1);
    }
    // Some other request: the game never knowingly makes one the server could refuse.
    char line[160];
    const int length = std::snprintf(line, sizeof line,
                                     "zembrak: the display refused a request (X error %d, request %d.%d); "
                                     "the game ends\n",
                                     error->error_code, error->request_code, error->minor_code);
    SaveAndEnd(line, length > 0 ? std::min(static_cast<std::size_t>(length), sizeof line - 1) : 0);
}

// SDL reaches X through the libX11 it opened itself, so its handler is set there; on another video driver
// there is no such library loaded, and nothing to set.
void WatchTheXConnection() {
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (x11 == nullptr) {
        return;
    }
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(x11, "XSetIOErrorHandler"))) {
        set(&OnDisplayGone);
    }
    // In place of SDL's net for the errors it does not expect, which restores a changed video mode (the game
    // never changes one) and passes them on to Xlib's. SDL's handlers for the requests it knows may fail are
    // set around those requests and put this one back after.
    using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(x11, "XSetErrorHandler"))) {
        set(&OnRequestRefused);
    }
    dlclose(x11); // only the count this call added: SDL keeps the library open
}

// SDL's handler of SIGTERM turns it into a close of the window, so the run ends in order.
void OnHangUp(int) {
    raise(SIGTERM);
}

// A terminal that closes sends SIGHUP, which would kill the game where a SIGTERM, or the window's close,
// ends it in order: it is passed on as a SIGTERM, while SDL handles that. A hang-up the game was started to
// ignore (nohup) stays ignored.
void HangUpAsTermination() {
    struct sigaction term {};
    if (sigaction(SIGTERM, nullptr, &term) != 0 || sigaction(SIGHUP, nullptr, &hangUpBefore) != 0 ||
        hangUpBefore.sa_handler != SIG_DFL || term.sa_handler == SIG_DFL || term.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction hangUp {};
    hangUp.sa_handler = OnHangUp;
    sigemptyset(&hangUp.sa_mask);
    hangUp.sa_flags = SA_RESTART;
    hangUpTaken = sigaction(SIGHUP, &hangUp, nullptr) == 0;
}

} // namespace

void OnDisplayLost(void (*save)(void* user), void* user) {
    saveRun = save;
    saveRunUser = user;
}

void SdlWatchOutsideEnds() {
    HangUpAsTermination();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
        WatchTheXConnection();
    }
}

void SdlStopWatchingOutsideEnds() {
    if (hangUpTaken) {
        sigaction(SIGHUP, &hangUpBefore, nullptr);
        hangUpTaken = false;
    }
}
