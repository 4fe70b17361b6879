// glibc's sine and cosine (sysdeps/ieee754/dbl-64/s_sin.c), each multiply-add GCC fuses in its FMA build
// written as std::fma, so that a machine without the instruction rounds as the desktop does.
// Copyright (C) 2001-2022 Free Software Foundation, Inc. (IBM Accurate Mathematical Library, GNU C Library)
//
// This file is free software; you can redistribute it and/or modify it under the terms of the GNU Lesser
// General Public License as published by the Free Software Foundation; either version 2.1 of the License, or
// (at your option) any later version. It is distributed in the hope that it will be useful, but WITHOUT ANY
// WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the
// GNU Lesser General Public License (/usr/share/common-licenses/LGPL-2.1) for more details.
#include "platform/web/sincos/GlibcSinCos.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/web/sincos/SinCosTable.h"

namespace {

constexpr double s1 = -0x1.5555555555555p-3;
constexpr double s2 = 0x1.1111111110ECEp-7;
constexpr double s3 = -0x1.A01A019DB08B8p-13;
constexpr double s4 = 0x1.71DE27B9A7ED9p-19;
constexpr double s5 = -0x1.ADDFFC2FCDF59p-26;
constexpr double big = 0x1.8000000000000p45;
constexpr double hp0 = 0x1.921FB54442D18p0;
constexpr double hp1 = 0x1.1A62633145C07p-54;
constexpr double mp1 = 0x1.921FB58000000p0;
constexpr double mp2 = -0x1.DDE973C000000p-27;
constexpr double pp3 = -0x1.CB3B398000000p-55;
constexpr double pp4 = -0x1.d747f23e32ed7p-83;
constexpr double hpinv = 0x1.45F306DC9C883p-1;
constexpr double toint = 0x1.8000000000000p52;
constexpr double sn3 = -1.66666666666664880952546298448555E-01;
constexpr double sn5 = 8.33333214285722277379541354343671E-03;
constexpr double cs2 = 4.99999999999999999999950396842453E-01;
constexpr double cs4 = -4.16666666666664434524222570944589E-02;
constexpr double cs6 = 1.38888874007937613028114285595617E-03;

std::uint32_t HighWord(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return static_cast<std::uint32_t>(bits >> 32);
}

std::uint32_t LowWord(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return static_cast<std::uint32_t>(bits);
}

// sin(x + dx) for small x by its Taylor series.
double TaylorSin(double xx, double x, double dx) {
    const double p = std::fma(std::fma(std::fma(std::fma(s5, xx, s4), xx, s3), xx, s2), xx, s1);
    const double t = std::fma(std::fma(p, x, -(0.5 * dx)), xx, dx);
    return x + t;
}

// The table's row nearest |x|, a multiple of 1/128, which u = big + |x| holds in its low word.
const SinCosRow& RowNear(double u) {
    return SinCosTable[LowWord(u)];
}

double DoCos(double x, double dx) {
    if (x < 0)
        dx = -dx;
    const double u = big + std::fabs(x);
    x = std::fabs(x) - (u - big) + dx;
    const double xx = x * x;
    const double s = std::fma(x * xx, std::fma(xx, sn5, sn3), x);
    const double c = xx * std::fma(xx, std::fma(xx, cs6, cs4), cs2);
    const SinCosRow& row = RowNear(u);
    const double cor = std::fma(-row.sin, s, std::fma(-row.cos, c, std::fma(-s, row.sinLow, row.cosLow)));
    return row.cos + cor;
}

double DoSin(double x, double dx) {
    const double xold = x;
    if (std::fabs(x) < 0.126)
        return TaylorSin(x * x, x, dx);
    if (x <= 0)
        dx = -dx;
    const double u = big + std::fabs(x);
    x = std::fabs(x) - (u - big);
    const double xx = x * x;
    const double s = x + std::fma(x * xx, std::fma(xx, sn5, sn3), dx);
    const double c = std::fma(x, dx, xx * std::fma(xx, std::fma(xx, cs6, cs4), cs2));
    const SinCosRow& row = RowNear(u);
    const double cor = std::fma(row.cos, s, std::fma(-row.sin, c, std::fma(s, row.cosLow, row.sinLow)));
    return std::copysign(row.sin + cor, xold);
}

// x reduced to within pi/4 of a multiple n of pi/2 (quadrant n & 3), as a + da.
int ReduceSinCos(double x, double& a, double& da) {
    const double t = std::fma(x, hpinv, toint);
    const double xn = t - toint;
    const int n = static_cast<int>(LowWord(t) & 3);
    const double y = std::fma(-xn, mp2, std::fma(-xn, mp1, x));
    const double t2 = std::fma(-xn, pp3, y);
    double db = std::fma(-xn, pp3, y - t2);
    const double b = std::fma(-xn, pp4, t2);
    db += std::fma(-xn, pp4, t2 - b);
    a = b;
    da = db;
    return n;
}

double DoSinCos(double a, double da, int n) {
    const double value = (n & 1) ? DoCos(a, da) : DoSin(a, da);
    return (n & 2) ? -value : value;
}

// Above this high word, glibc reduces the angle with a table of 2/pi (its __branred).
constexpr std::uint32_t LargestReducedHere = 0x419921FB;

} // namespace

bool GlibcSinCosCovers(double x) {
    return (HighWord(x) & 0x7fffffff) < LargestReducedHere;
}

double GlibcSin(double x) {
    const std::uint32_t k = HighWord(x) & 0x7fffffff;
    if (k < 0x3e500000)
        return x;
    if (k < 0x3feb6000)
        return DoSin(x, 0);
    if (k < 0x400368fd)
        return std::copysign(DoCos(hp0 - std::fabs(x), hp1), x);
    double a = 0, da = 0;
    const int n = ReduceSinCos(x, a, da);
    return DoSinCos(a, da, n);
}

double GlibcCos(double x) {
    const std::uint32_t k = HighWord(x) & 0x7fffffff;
    if (k < 0x3e400000)
        return 1.0;
    if (k < 0x3feb6000)
        return DoCos(x, 0);
    if (k < 0x400368fd) {
        const double y = hp0 - std::fabs(x);
        const double a = y + hp1;
        const double da = (y - a) + hp1;
        return DoSin(a, da);
    }
    double a = 0, da = 0;
    const int n = ReduceSinCos(x, a, da);
    return DoSinCos(a, da, n + 1);
}
