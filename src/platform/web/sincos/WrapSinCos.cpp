// In the browser build every call of sin and cos (the linker wraps them) gives the desktop's bits: glibc's
// own computation where it covers the angle, the browser C library's beyond, where no angle of the game's is.
#include "platform/web/sincos/GlibcSinCos.h"

extern "C" double __real_sin(double x);
extern "C" double __real_cos(double x);

extern "C" double __wrap_sin(double x) {
    return GlibcSinCosCovers(x) ? GlibcSin(x) : __real_sin(x);
}

extern "C" double __wrap_cos(double x) {
    return GlibcSinCosCovers(x) ? GlibcCos(x) : __real_cos(x);
}
