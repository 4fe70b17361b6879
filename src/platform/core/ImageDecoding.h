// Turning the bytes of a picture file into an Image, the decoder chosen by the file's first bytes.
#pragma once

#include "platform/core/Image.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Each returns true with `out` filled, or false with `why` naming the fault; `out` is then unspecified.
bool DecodePng(const std::uint8_t* bytes, std::size_t size, Image& out, std::string& why);
bool DecodeBmp(const std::uint8_t* bytes, std::size_t size, Image& out, std::string& why);
// Picks PNG or BMP by the signature; anything else is refused.
bool DecodePicture(const std::uint8_t* bytes, std::size_t size, Image& out, std::string& why);
// Reads a whole picture file and decodes it.
bool ReadPictureFile(const char* path, Image& out, std::string& why);
