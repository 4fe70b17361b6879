// Greedy wrapping, a letter at a time, going back to the last space when a line overflows.
#include "app/overlay/LineWrap.h"

#include <utility>

namespace {

// The length in bytes of the UTF-8 letter that starts at `at`.
std::size_t LetterLength(const std::string& text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

// A line ends at its last letter: the spaces it was broken at go.
void Push(std::vector<std::string>& lines, std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(std::move(line));
}

} // namespace

std::vector<std::string> WrapLine(const std::string& text, int width, int (*measure)(const char*)) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t lastSpace = std::string::npos; // in `line`
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = LetterLength(text, at);
        const std::string letter = text.substr(at, length);
        at += length;
        if (line.empty() && letter == " ") {
            continue; // a line never starts with the space it was broken at
        }
        const std::string longer = line + letter;
        if (line.empty() || measure(longer.c_str()) <= width) {
            if (letter == " ") {
                lastSpace = line.size();
            }
            line = longer;
            continue;
        }
        if (letter == " ") {
            Push(lines, line);
            line.clear();
        } else if (lastSpace != std::string::npos) {
            Push(lines, line.substr(0, lastSpace));
            line = line.substr(lastSpace + 1) + letter;
        } else {
            Push(lines, line);
            line = letter;
        }
        lastSpace = std::string::npos;
    }
    if (!line.empty()) {
        Push(lines, line);
    }
    return lines;
}
