// The stage generator: a small integer random source of its own (never the C library's, whose numbers
// differ between platforms) drives rows of mirrored blocks whose kinds grow harder with the difficulty.
#include "stageset/StageGenerator.h"

#include <algorithm>

namespace {

// SplitMix64: tiny, well mixed from consecutive seeds, and exact on every platform.
class Numbers {
  public:
    explicit Numbers(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to bound - 1.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
    // True `percent` times in a hundred.
    bool Chance(int percent) { return Below(100) < percent; }

  private:
    std::uint64_t state_;
};

// Blocks are 48 pixels wide on a 24-pixel pitch: whole blocks stand in the even columns, 13 of them,
// slot j and slot 12 - j mirrored.
constexpr int Slots = 13;
constexpr int HalfSlots = 7; // slots 0 to 6; slot 6 is the middle

// How a row is filled, slot by slot over the left half.
enum class RowShape { Full, Alternate, Edges, Middle, Scatter, Empty };

bool ShapeFills(RowShape shape, int slot, Numbers& numbers) {
    switch (shape) {
    case RowShape::Full:
        return true;
    case RowShape::Alternate:
        return slot % 2 == 0;
    case RowShape::Edges:
        return slot < 3;
    case RowShape::Middle:
        return slot >= 3;
    case RowShape::Scatter:
        return numbers.Chance(55);
    case RowShape::Empty:
        return false;
    }
    return false;
}

// A block kind for a cell, weighted by the difficulty: plain blocks always, tougher, faster, metal and
// firing blocks more often as it rises.
int PickKind(int difficulty, int rowKind, Numbers& numbers) {
    const int roll = numbers.Below(100);
    const int tough = 6 * difficulty;          // 2 or 3: several hits
    const int speed = 2 + difficulty;          // 4: a fast ball for a second
    const int metal = difficulty >= 2 ? 3 : 0; // 6: never breaks
    const int shooter = difficulty >= 3 ? difficulty - 1 : 0;
    if (roll < tough) {
        return difficulty >= 3 && numbers.Chance(40) ? 3 : 2;
    }
    if (roll < tough + speed) {
        return 4;
    }
    if (roll < tough + speed + metal) {
        return 6;
    }
    if (roll < tough + speed + metal + shooter) {
        return 7;
    }
    return rowKind;
}

int DaysFromCivil(int year, int month, int day) {
    // Howard Hinnant's days-from-civil, for the proleptic Gregorian calendar.
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

void GenerateStage(std::uint64_t seed, int difficulty, int (&grid)[GridColumns][GridRows]) {
    difficulty = std::clamp(difficulty, LowestDifficulty, HighestDifficulty);
    for (auto& column : grid) {
        std::fill(std::begin(column), std::end(column), 0);
    }
    Numbers numbers(seed);
    const int top = 1 + numbers.Below(3);
    const int rows = 4 + difficulty + numbers.Below(2);
    constexpr int PlainKinds[] = {1, 5, 8};
    for (int row = top; row < top + rows && row < 11; ++row) {
        const RowShape shape = static_cast<RowShape>(numbers.Below(6));
        const int rowKind = PlainKinds[numbers.Below(3)];
        for (int slot = 0; slot < HalfSlots; ++slot) {
            if (!ShapeFills(shape, slot, numbers)) {
                continue;
            }
            const int kind = PickKind(difficulty, rowKind, numbers);
            grid[2 * slot][row] = kind;
            grid[2 * (Slots - 1 - slot)][row] = kind;
        }
    }
    // A spiral shooter crowns the hardest stages, in the middle where its volleys spread evenly.
    if (difficulty >= 4 && numbers.Chance(60)) {
        grid[2 * (HalfSlots - 1)][top] = 9;
    }
}

std::string StageText(const int (&grid)[GridColumns][GridRows]) {
    std::string text;
    text.reserve(GridRows * (GridColumns + 2));
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            text += static_cast<char>('0' + grid[column][row]);
        }
        text += "\r\n";
    }
    return text;
}

std::uint64_t DaySeed(int year, int month, int day) {
    // Mixed, so that the candidates tried for one day (its seed, seed + 1, ...) never run into the next
    // day's, and tagged, to keep clear of the small seeds a stage maker asks for.
    Numbers mix(0x5A454D4252414B00ull ^ static_cast<std::uint64_t>(DaysFromCivil(year, month, day)));
    return mix.Next();
}

int DayDifficulty(int year, int month, int day) {
    // 1970-01-01 was a Thursday; Monday is weekday 0.
    const int weekday = ((DaysFromCivil(year, month, day) % 7) + 7 + 3) % 7;
    constexpr int ByWeekday[7] = {1, 2, 3, 3, 4, 5, 4};
    return ByWeekday[weekday];
}

bool ParseDate(const std::string& text, int& year, int& month, int& day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    year = std::stoi(text.substr(0, 4));
    month = std::stoi(text.substr(5, 2));
    day = std::stoi(text.substr(8, 2));
    if (month < 1 || month > 12 || day < 1) {
        return false;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return day <= Lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}
