// Pictures decoded ahead of their load, while the window opens, and the reading that prefers them.
#pragma once

#include "platform/core/Image.h"
#include "platform/files/ReadAhead.h"

#include <string>

struct PictureRead {
    bool read = false;
    Image image;
    std::string why; // when not read
};

ReadAheadShelf<PictureRead>& PicturesReadAhead();

// ReadPictureFile's result for `path`: the one read ahead if there is one, else read now.
bool ReadPicture(const char* path, Image& out, std::string& why);
