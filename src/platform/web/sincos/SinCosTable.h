// glibc's table of sin and cos at the multiples of 1/128 below 0.86, each as a double and its remainder.
#pragma once

struct SinCosRow {
    double sin, sinLow, cos, cosLow;
};

extern const SinCosRow SinCosTable[110];
