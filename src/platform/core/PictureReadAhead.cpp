// Pictures decoded ahead of their load, and the reading that prefers them.
#include "platform/core/PictureReadAhead.h"

#include "platform/core/ImageDecoding.h"

#include <utility>

ReadAheadShelf<PictureRead>& PicturesReadAhead() {
    static ReadAheadShelf<PictureRead> shelf;
    return shelf;
}

bool ReadPicture(const char* path, Image& out, std::string& why) {
    if (path != nullptr) {
        if (std::optional<PictureRead> ahead = PicturesReadAhead().Take(path)) {
            out = std::move(ahead->image);
            why = std::move(ahead->why);
            return ahead->read;
        }
    }
    return ReadPictureFile(path, out, why);
}
