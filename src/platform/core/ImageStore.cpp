// The table of loaded images: handles are positions in it, offset so that a stopped core's handles stay dead.
#include "platform/core/ImageStore.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace {
std::vector<Image> Images;
int FirstHandle = 0;
} // namespace

int AddImage(Image&& image) {
    if (Images.size() >= static_cast<std::size_t>(INT_MAX - FirstHandle)) {
        return -1;
    }
    image.opaque = std::all_of(image.pixels.begin(), image.pixels.end(),
                               [](std::uint32_t pixel) { return (pixel >> 24) == 0xFF; });
    Images.push_back(std::move(image));
    return FirstHandle + static_cast<int>(Images.size()) - 1;
}

const Image* FindImage(int handle) {
    if (handle < FirstHandle) {
        return nullptr;
    }
    std::size_t index = static_cast<std::size_t>(handle - FirstHandle);
    return index < Images.size() ? &Images[index] : nullptr;
}

void ReleaseAllImages() {
    long long next = static_cast<long long>(FirstHandle) + static_cast<long long>(Images.size());
    FirstHandle = next > INT_MAX / 2 ? 0 : static_cast<int>(next);
    Images.clear();
    Images.shrink_to_fit();
}
