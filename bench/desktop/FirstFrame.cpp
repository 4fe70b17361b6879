// zembrak-first-frame: runs a program and reports how long after its exec the X screen first shows a
// non-black pixel. Meant for a private Xvfb started with a black root (-br), where only that program draws.
//
// The screen is looked at only when the X server says something was drawn in a window (the DAMAGE
// extension), and only where it was drawn: every read is work the server does instead of answering the
// program being timed. A whole 1280 x 1024 screen read back takes the server tens of milliseconds, and
// polling it every half millisecond keeps it busy for good. The root is not watched for drawing, as that
// would report every window's drawing a second time.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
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

bool ImageShowsSomething(XImage* image) {
    unsigned long colour = image->red_mask | image->green_mask | image->blue_mask;
    if (colour == 0)
        colour = 0xFFFFFFu;
    for (int y = 0; y < image->height; ++y) {
        if (image->bits_per_pixel == 32) {
            // The usual 24-bit screen: whole words, read straight rather than a call a pixel.
            const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
            for (int x = 0; x < image->width; ++x) {
                if ((row[x] & colour) != 0)
                    return true;
            }
            continue;
        }
        for (int x = 0; x < image->width; ++x) {
            if ((XGetPixel(image, x, y) & colour) != 0)
                return true;
        }
    }
    return false;
}

// Whether the rectangle of the screen (cut to it) shows a non-black pixel. Read a band of rows at a time,
// so a picture that is there is found in its first band.
bool AreaShowsSomething(Display* display, Window root, XRectangle area, int screenWidth, int screenHeight) {
    const int left = std::max(0, static_cast<int>(area.x));
    const int top = std::max(0, static_cast<int>(area.y));
    const int right = std::min(screenWidth, area.x + area.width);
    const int bottom = std::min(screenHeight, area.y + area.height);
    constexpr int Band = 64;
    for (int y = top; y < bottom; y += Band) {
        const int rows = std::min(Band, bottom - y);
        XImage* image = XGetImage(display, root, left, y, static_cast<unsigned>(right - left),
                                  static_cast<unsigned>(rows), AllPlanes, ZPixmap);
        if (image == nullptr)
            return false;
        const bool found = ImageShowsSomething(image);
        XDestroyImage(image);
        if (found)
            return true;
    }
    return false;
}

// Drawing into `window` from now on is reported, and so are the windows made inside it. A new watch reports
// the whole of a shown window as drawn, which is how a window drawn before it was watched is still caught.
void Watch(Display* display, Window window) {
    XSelectInput(display, window, SubstructureNotifyMask);
    XDamageCreate(display, window, XDamageReportNonEmpty);
}

// Takes the damage reported and tells whether any of it, on the screen, shows something.
bool DamageShowsSomething(Display* display, Window root, const XDamageNotifyEvent& event, int screenWidth,
                          int screenHeight) {
    const XserverRegion parts = XFixesCreateRegion(display, nullptr, 0);
    XDamageSubtract(display, event.damage, None, parts);
    int count = 0;
    XRectangle bounds{};
    XRectangle* rectangles = XFixesFetchRegionAndBounds(display, parts, &count, &bounds);
    XFixesDestroyRegion(display, parts);
    int x = 0, y = 0;
    Window child = None;
    bool found = false;
    // A window gone since is not on the screen; where it was, the screen is reported as drawn again.
    if (count > 0 && XTranslateCoordinates(display, event.drawable, root, 0, 0, &x, &y, &child)) {
        for (int i = 0; i < count && !found; ++i) {
            XRectangle area = rectangles[i];
            area.x = static_cast<short>(area.x + x);
            area.y = static_cast<short>(area.y + y);
            found = AreaShowsSomething(display, root, area, screenWidth, screenHeight);
        }
    }
    if (rectangles)
        XFree(rectangles);
    return found;
}

// A window that goes while being looked at is no fault of the program's.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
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
    int fixesEvent = 0;
    int fixesError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XFixesQueryExtension(display, &fixesEvent, &fixesError)) {
        std::fprintf(stderr, "zembrak-first-frame: the X server lacks the DAMAGE or XFIXES extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    const XRectangle screen{0, 0, static_cast<unsigned short>(width), static_cast<unsigned short>(height)};
    if (AreaShowsSomething(display, root, screen, width, height)) {
        std::fprintf(stderr, "zembrak-first-frame: the screen is not black before the program starts\n");
        return 2;
    }
    // The program's windows are watched as they are made.
    XSelectInput(display, root, SubstructureNotifyMask);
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
        } else if (event.type == damageEvent + XDamageNotify) {
            if (DamageShowsSomething(display, root, *reinterpret_cast<XDamageNotifyEvent*>(&event), width,
                                     height)) {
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
