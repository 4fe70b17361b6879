// Cutting a line at a character boundary, searched by halves so that a long line costs a few measures.
#include "app/overlay/TextFit.h"

#include <vector>

namespace {

constexpr const char* Ellipsis = "…";

} // namespace

std::string FitText(const std::string& text, int maxWidth, const std::function<int(const char*)>& widthOf) {
    if (widthOf(text.c_str()) <= maxWidth) {
        return text;
    }
    // Where each character starts, and the end: the places a cut may fall.
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            cuts.push_back(i);
        }
    }
    // The most characters kept that fit with the ellipsis; none kept when only the ellipsis fits.
    std::size_t fits = 0, tooMany = cuts.size();
    while (tooMany - fits > 1) {
        const std::size_t middle = (fits + tooMany) / 2;
        if (widthOf((text.substr(0, cuts[middle]) + Ellipsis).c_str()) <= maxWidth) {
            fits = middle;
        } else {
            tooMany = middle;
        }
    }
    const std::string shortened = text.substr(0, cuts.empty() ? 0 : cuts[fits]) + Ellipsis;
    return widthOf(shortened.c_str()) <= maxWidth ? shortened : "";
}
