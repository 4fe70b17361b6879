// The shortest round-trip text of a double from printf's correctly rounded digits, laid out as to_chars does.
#include "recording/ShortestDouble.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

void AppendShortestDouble(std::string& out, double value) {
    if (value == 0) {
        out += std::signbit(value) ? "-0" : "0";
        return;
    }
    // printf's %.*e rounds correctly, so the first precision that reads back gives the nearest of the
    // shortest digits.
    char text[40];
    int precision = 0;
    for (; precision < 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    std::string digits;
    const char* at = text;
    const bool negative = *at == '-';
    if (negative)
        ++at;
    for (; *at != 'e'; ++at) {
        if (*at != '.')
            digits += *at;
    }
    const int exponent = std::atoi(at + 1); // value = d.ddd x 10^exponent
    const int count = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (count > 1)
        scientific += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    scientific += tail;

    std::string plain;
    if (exponent >= count - 1) {
        // A whole number: its own exact digits, which no shorter text reads back to and lie nearest.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", negative ? -value : value);
        plain = whole;
    } else if (exponent >= 0) {
        plain = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    if (negative)
        out += '-';
    out += plain.size() <= scientific.size() ? plain : scientific;
}
