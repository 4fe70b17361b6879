// zembrak-first-frame: runs a program and reports how long after its exec the X screen first shows a
// non-black pixel. Meant for a private Xvfb started with a black root (-br), where only that program draws.
//
// The screen is looked at only when the X server says something was drawn (the DAMAGE extension): reading
// the whole screen back every half millisecond instead keeps the server so busy that every program waits
// on it, the more the more it asks of the server as it starts.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double NowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

bool ScreenShowsSomething(Display* display, Window root, int width, int height) {
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    bool found = false;
    for (int y = 0; y < height && !found; y += 2) {
        for (int x = 0; x < width; x += 2) {
            if ((XGetPixel(image, x, y) & 0xFFFFFFu) != 0) {
                found = true;
                break;
            }
        }
    }
    XDestroyImage(image);
    return found;
}

// Drawing into `window` from now on is reported, and so are the windows made inside it.
void Watch(Display* display, Window window) {
    XSelectInput(display, window, SubstructureNotifyMask);
    XDamageCreate(display, window, XDamageReportNonEmpty);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zembrak-first-frame PROGRAM [ARG...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "zembrak-first-frame: cannot open the display\n");
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "zembrak-first-frame: the X server has no DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    if (ScreenShowsSomething(display, root, width, height)) {
        std::fprintf(stderr, "zembrak-first-frame: the screen is not black before the program starts\n");
        return 2;
    }
    Watch(display, root);
    XSync(display, False);

    const double start = NowMilliseconds();
    const pid_t child = fork();
    if (child == 0) {
        // What the program prints is not ours to show, and stdout carries our one figure.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    double seen = -1;
    while (seen < 0 && NowMilliseconds() - start < 20000) {
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "zembrak-first-frame: %s ended before it drew\n", argv[1]);
            return 1;
        }
        if (XPending(display) == 0) {
            pollfd server{ConnectionNumber(display), POLLIN, 0};
            poll(&server, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const double now = NowMilliseconds() - start;
        if (event.type == CreateNotify) {
            Watch(display, event.xcreatewindow.window);
            // Whatever the window showed before it was watched is caught here, if late.
            if (ScreenShowsSomething(display, root, width, height)) {
                seen = NowMilliseconds() - start;
            }
        } else if (event.type == damageEvent + XDamageNotify) {
            XDamageSubtract(display, reinterpret_cast<XDamageNotifyEvent*>(&event)->damage, None, None);
            if (ScreenShowsSomething(display, root, width, height)) {
                seen = now;
            }
        }
    }
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    if (seen < 0) {
        std::fprintf(stderr, "zembrak-first-frame: nothing drawn within 20 s\n");
        return 1;
    }
    std::printf("%.1f\n", seen);
    return 0;
}
