// LoadImageFile and LoadImagePieces: picture files into image handles.
#include "platform/Draw.h"
#include "platform/PictureReload.h"

#include "platform/DataFiles.h"
#include "platform/core/ImageStore.h"
#include "platform/core/PictureReadAhead.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

// The game itself shows no message; a picture that will not load still deserves a line for whoever runs it.
void ReportUnloadedPicture(const char* path, const std::string& why) {
    // A null path is caught here because callers report failures without checking the path
    // themselves.
    std::fprintf(stderr, "zembrak: picture %s not loaded: %s\n",
                 path != nullptr ? DataFilePath(path) : "(none)", why.c_str());
}

// `left` and `top` must lie inside the picture. A piece overhanging the right or bottom edge comes
// out smaller rather than padded: in a picture 100 wide, a 48-wide piece at left 64 is 36 wide.
Image CutPiece(const Image& picture, int left, int top, int width, int height) {
    Image piece;
    piece.width = std::min(width, picture.width - left);
    piece.height = std::min(height, picture.height - top);
    piece.blends = picture.blends;
    piece.pixels.resize(static_cast<std::size_t>(piece.width) * piece.height);
    for (int y = 0; y < piece.height; ++y) {
        // The source advances by the picture's width and the destination by the piece's, which
        // differ for a trimmed piece.
        const std::uint32_t* from =
            picture.pixels.data() + static_cast<std::size_t>(top + y) * picture.width + left;
        std::copy(from, from + piece.width,
                  piece.pixels.begin() + static_cast<std::ptrdiff_t>(y) * piece.width);
    }
    return piece;
}

// The pictures drawn by the executable in place of a file's, by the game's name of the file.
std::map<std::string, Image>& DrawnPictures() {
    static std::map<std::string, Image> pictures;
    return pictures;
}

} // namespace

int LoadImageFile(const char* path, int /*flag*/) {
    Image image;
    std::string why;
    if (!ReadPicture(path, image, why)) {
        ReportUnloadedPicture(path, why);
        return -1;
    }
    // The file is still read, so that a fault in it is named as ever.
    if (path != nullptr) {
        const auto drawn = DrawnPictures().find(path);
        if (drawn != DrawnPictures().end())
            image = drawn->second;
    }
    return AddImage(std::move(image), path);
}

void ShowPictureFile(const char* gamePath, const char* file) {
    DrawnPictures().erase(gamePath);
    const std::vector<int> handles = ImagesLoadedFrom(gamePath);
    if (handles.empty())
        return;
    Image image;
    std::string why;
    if (!ReadPicture(file, image, why)) {
        ReportUnloadedPicture(file, why);
        return;
    }
    for (std::size_t i = 0; i + 1 < handles.size(); ++i)
        ReplaceImage(handles[i], Image(image));
    ReplaceImage(handles.back(), std::move(image));
}

void ShowPicturePixels(const char* gamePath, int width, int height, std::vector<std::uint32_t> pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height)
        return;
    Image image;
    image.width = width;
    image.height = height;
    image.blends = true;
    image.pixels = std::move(pixels);
    for (const int handle : ImagesLoadedFrom(gamePath))
        ReplaceImage(handle, Image(image));
    DrawnPictures()[gamePath] = std::move(image);
}

int LoadImagePieces(const char* path, int count, int across, int down, int w, int h, int* handles,
                    int /*flag*/) {
    if (handles == nullptr || count < 0) {
        return -1;
    }
    // Filled before the remaining checks, so a caller that ignores a -1 result holds only dead
    // handles.
    std::fill(handles, handles + count, -1);
    // `count` may be less than the full grid but not more. The product is taken in 64 bits so that
    // it cannot overflow.
    if (across <= 0 || down <= 0 || w <= 0 || h <= 0 || count > static_cast<long long>(across) * down) {
        ReportUnloadedPicture(path, "impossible piece layout");
        return -1;
    }
    Image picture;
    std::string why;
    if (!ReadPicture(path, picture, why)) {
        ReportUnloadedPicture(path, why);
        return -1;
    }
    // Every piece is checked and cut before any handle exists, so a failure has no handle to take back.
    std::vector<Image> pieces;
    pieces.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Pieces run left to right, then down: with 4 across and pieces of 32 x 48, piece 5 is
        // column 1 of row 1, at left 32, top 48.
        long long left = static_cast<long long>(w) * (i % across);
        long long top = static_cast<long long>(h) * (i / across);
        // Only the starting corner has to be inside, since CutPiece trims the rest. Passing this
        // test also makes the narrowing casts below lossless.
        if (left >= picture.width || top >= picture.height) {
            ReportUnloadedPicture(path, "a piece starts outside the picture");
            return -1;
        }
        pieces.push_back(CutPiece(picture, static_cast<int>(left), static_cast<int>(top), w, h));
    }
    for (int i = 0; i < count; ++i) {
        // No source is passed, so ShowPictureFile never replaces a piece with a whole picture.
        handles[i] = AddImage(std::move(pieces[static_cast<std::size_t>(i)]));
    }
    return 0;
}
