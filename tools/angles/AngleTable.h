// The angles the rules take the sine and cosine of, with both values, as lines of hexadecimal bits that
// two C libraries' answers can be compared by.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct AngleRow {
    double angle = 0;
    double sine = 0;
    double cosine = 0;
};

// "ANGLE SIN COS\n", each the 16 hexadecimal digits of the double's bits.
std::string FormatAngleRow(const AngleRow& row);
// Reads every line of `in`; false with `error` naming the first bad line.
bool ReadAngleRows(std::istream& in, std::vector<AngleRow>& rows, std::string& error);
// The row of `angle` with this C library's std::sin and std::cos, as the rules call them.
AngleRow RowOf(double angle);
