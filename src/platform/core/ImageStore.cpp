// The table of loaded images: handles are positions in it, offset so that a stopped core's handles stay dead.
#include "platform/core/ImageStore.h"

#include "platform/core/Canvas.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace {
// The image at position i answers to handle FirstHandle + i, so entries are never removed singly.
// Appending may move the storage: a pointer from FindImage must not be kept across AddImage.
std::vector<Image> Images;
std::vector<std::string> Sources; // beside each image
int FirstHandle = 0;

bool Opaque(const Image& image) {
    return std::all_of(image.pixels.begin(), image.pixels.end(),
                       [](std::uint32_t pixel) { return (pixel >> 24) == 0xFF; });
}
} // namespace

int AddImage(Image&& image, const std::string& source) {
    // Keeps FirstHandle plus the position within int.
    if (Images.size() >= static_cast<std::size_t>(INT_MAX - FirstHandle)) {
        return -1;
    }
    // Worked out here, whatever the caller set, because DrawImage relies on it to choose a
    // straight copy.
    image.opaque = Opaque(image);
    Images.push_back(std::move(image));
    Sources.push_back(source);
    return FirstHandle + static_cast<int>(Images.size()) - 1;
}

std::vector<int> ImagesLoadedFrom(const std::string& source) {
    std::vector<int> handles;
    for (std::size_t i = 0; i < Sources.size(); ++i) {
        if (!source.empty() && Sources[i] == source)
            handles.push_back(FirstHandle + static_cast<int>(i));
    }
    return handles;
}

void ReplaceImage(int handle, Image&& image) {
    if (FindImage(handle) == nullptr)
        return;
    image.opaque = Opaque(image);
    Images[static_cast<std::size_t>(handle - FirstHandle)] = std::move(image);
    // The buffer may hold the picture as it was: drawn again, it must be copied anew.
    CanvasPictureReplaced(handle);
}

const Image* FindImage(int handle) {
    if (handle < FirstHandle) {
        return nullptr;
    }
    std::size_t index = static_cast<std::size_t>(handle - FirstHandle);
    return index < Images.size() ? &Images[index] : nullptr;
}

void ReleaseAllImages() {
    // Numbering continues after the last handle: from 0 with 5 images, the next is 5, and old
    // handles 0 to 4 then fail FindImage's first test.
    long long next = static_cast<long long>(FirstHandle) + static_cast<long long>(Images.size());
    FirstHandle = next > INT_MAX / 2 ? 0 : static_cast<int>(next);
    Images.clear();
    Images.shrink_to_fit();
    Sources.clear();
    Sources.shrink_to_fit();
}
