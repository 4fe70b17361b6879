// Shortening a line of text to a width with an ellipsis, so that a long name stays inside its panel.
#pragma once

#include <functional>
#include <string>

// `text` when `widthOf(text)` is at most `maxWidth`; else its longest start, cut between UTF-8 characters,
// that fits with "…" after it (just "…", or nothing, when not even that fits).
std::string FitText(const std::string& text, int maxWidth, const std::function<int(const char*)>& widthOf);
