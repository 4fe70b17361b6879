// A finite double in the fewest characters that read back to it, as std::to_chars(first, last, value)
// writes it, for C++ libraries whose <charconv> has no floating-point to_chars.
#pragma once

#include <string>

// Appends `value` (finite) as the shortest text that reads back to it: the nearest of the shortest digits,
// in plain or exponent form (e+XX, at least two digits), whichever is shorter, plain on a tie.
void AppendShortestDouble(std::string& out, double value);
