// Sine and cosine with the very bits glibc 2.36 gives on x86-64 with FMA, the desktop's, on any C library.
#pragma once

// Whether GlibcSin and GlibcCos take `x`: finite and |x| < 105414336, where glibc reduces the angle itself.
// No angle of the game's comes near the bound; beyond it glibc switches to a reduction not carried here.
bool GlibcSinCosCovers(double x);
// Equal to glibc's sin and cos, as its FMA build computes them, for every `x` covered.
double GlibcSin(double x);
double GlibcCos(double x);
