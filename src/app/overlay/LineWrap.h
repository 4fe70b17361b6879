// A line of text too wide for its place, broken into lines that fit: at spaces where it has them, else
// between two letters (Japanese has no spaces), never inside a UTF-8 letter.
#pragma once

#include <string>
#include <vector>

// The lines `text` takes at `width` pixels, as `measure` gives the width of a text (TextLineWidth).
// A text that fits is one line; an empty one none.
std::vector<std::string> WrapLine(const std::string& text, int width, int (*measure)(const char*));
