// Angle rows to and from text, and this C library's sine and cosine of an angle.
#include "angles/AngleTable.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Doubles travel as the hexadecimal digits of their bits, so a row read back holds exactly the
// values written, with no decimal rounding between two machines.
std::uint64_t Bits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double FromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

std::string FormatAngleRow(const AngleRow& row) {
    char line[64];
    // Three 16-digit numbers, two spaces and the newline make 51 characters, which fit the buffer
    // with the terminator; 1.0 prints as 3ff0000000000000.
    std::snprintf(line, sizeof line, "%016" PRIx64 " %016" PRIx64 " %016" PRIx64 "\n", Bits(row.angle),
                  Bits(row.sine), Bits(row.cosine));
    return line;
}

bool ReadAngleRows(std::istream& in, std::vector<AngleRow>& rows, std::string& error) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::uint64_t a = 0, s = 0, c = 0;
        char rest = 0;
        // The closing %c catches anything but white space after the third number and makes the
        // count 4; a short or empty line falls below 3.
        if (std::sscanf(line.c_str(), "%16" SCNx64 " %16" SCNx64 " %16" SCNx64 " %c", &a, &s, &c, &rest) !=
            3) {
            error = "line " + std::to_string(number) + " is not three 16-digit hexadecimal numbers";
            return false;
        }
        rows.push_back({FromBits(a), FromBits(s), FromBits(c)});
    }
    return true;
}

AngleRow RowOf(double angle) {
    return {angle, std::sin(angle), std::cos(angle)};
}
