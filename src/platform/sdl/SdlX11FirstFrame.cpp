// The first frame sent to an X server as plain images, a band of rows at a time, instead of through the
// window surface's shared memory.
//
// The shared memory is new with the window, and its first frame is the first touch of every page of it,
// on both sides: the game writes them all and the server maps them all. At 2x that is 1,200 pages each
// way, some 30 ms on a virtual machine before the first picture shows. A band at a time goes through
// the same small buffer and the server's own small request buffer, memory already in use; the surface
// takes over from the next frames, when nothing waits for it.
#include "platform/sdl/RowWidening.h"
#include "platform/sdl/SdlPlatform.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace {

// SDL reaches X through the libX11 it opened itself; the game calls the same library rather than link its
// own, so on another video driver nothing of X is loaded at all.
struct XCalls {
    GC (*createGC)(Display*, Drawable, unsigned long, XGCValues*) = nullptr;
    int (*freeGC)(Display*, GC) = nullptr;
    Status (*getWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    Status (*initImage)(XImage*) = nullptr;
    int (*putImage)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int,
                    unsigned int) = nullptr;
    int (*fillRectangle)(Display*, Drawable, GC, int, int, unsigned int, unsigned int) = nullptr;
    int (*flush)(Display*) = nullptr;

    bool Find() {
        void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (x11 == nullptr)
            return false;
        const auto find = [x11](auto& call, const char* name) {
            call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(x11, name));
            return call != nullptr;
        };
        const bool found = find(createGC, "XCreateGC") && find(freeGC, "XFreeGC") &&
                           find(getWindowAttributes, "XGetWindowAttributes") &&
                           find(initImage, "XInitImage") && find(putImage, "XPutImage") &&
                           find(fillRectangle, "XFillRectangle") && find(flush, "XFlush");
        dlclose(x11); // only the count this call added: SDL keeps the library open
        return found;
    }
};

// Window rows a request carries: small enough that neither side's buffer grows, large enough that a 2x
// frame takes a few dozen requests.
constexpr int BandRows = 16;

// The window takes the back buffer's 0x00RRGGBB words as they are.
bool TakesFramePixels(const XWindowAttributes& window) {
    const Visual* visual = window.visual;
    return visual != nullptr && window.depth == 24 && visual->red_mask == 0xFF0000 &&
           visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
}

} // namespace

bool SdlSendFirstFrameOverX11(const ShownPicture& picture, const FramePlacement& p) {
    SdlPlatform& s = Sdl();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(s.window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    static XCalls x;
    static const bool found = x.Find();
    if (!found)
        return false;
    Display* display = info.info.x11.display;
    const Window window = info.info.x11.window;
    XWindowAttributes attributes{};
    if (!x.getWindowAttributes(display, window, &attributes) || !TakesFramePixels(attributes))
        return false;

    int width = 0, height = 0;
    SdlDrawableSize(width, height);
    if (p.smooth)
        return false; // the surface scales it
    const int left = std::max(p.x, 0);
    const int right = std::min(p.x + p.width, width);
    const int top = std::max(p.y, 0);
    const int bottom = std::min(p.y + p.height, height);
    if (left >= right || top >= bottom)
        return false;

    std::vector<std::uint32_t> band(static_cast<std::size_t>(right - left) * BandRows);
    XImage image{};
    image.width = right - left;
    image.height = BandRows;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(band.data());
    image.byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = attributes.depth;
    image.bytes_per_line = image.width * static_cast<int>(sizeof(std::uint32_t));
    image.bits_per_pixel = 32;
    image.red_mask = attributes.visual->red_mask;
    image.green_mask = attributes.visual->green_mask;
    image.blue_mask = attributes.visual->blue_mask;
    if (!x.initImage(&image))
        return false;

    GC gc = x.createGC(display, window, 0, nullptr);
    if (gc == nullptr)
        return false;
    // The bars around a frame that does not fill the window: black, filled by the server itself.
    if (p.x > 0 || p.y > 0 || p.x + p.width < width || p.y + p.height < height) {
        x.fillRectangle(display, window, gc, 0, 0, width, top);
        x.fillRectangle(display, window, gc, 0, bottom, width, height - bottom);
        x.fillRectangle(display, window, gc, 0, top, left, bottom - top);
        x.fillRectangle(display, window, gc, right, top, width - right, bottom - top);
    }
    for (int y = top; y < bottom; y += BandRows) {
        const int rows = std::min(BandRows, bottom - y);
        for (int i = 0; i < rows; ++i) {
            const int pictureRow = (y + i - p.y) / p.scale;
            WidenRow(band.data() + static_cast<std::ptrdiff_t>(i) * image.width,
                     picture.pixels + static_cast<std::ptrdiff_t>(pictureRow) * picture.width, left - p.x,
                     image.width, p.scale);
        }
        x.putImage(display, window, gc, &image, 0, 0, left, y, static_cast<unsigned>(image.width),
                   static_cast<unsigned>(rows));
    }
    x.freeGC(display, gc);
    x.flush(display);
    return true;
}
