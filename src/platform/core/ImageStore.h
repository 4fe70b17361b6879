// The table of loaded images behind the image handles.
#pragma once

#include "platform/core/Image.h"

#include <string>
#include <vector>

// Keeps the image and returns its handle. `source` names the file it was loaded from whole, as the game
// named it, so that it can be read again behind the same handle; empty for a piece of a picture.
int AddImage(Image&& image, const std::string& source = {});
// The live handles of the images loaded whole from `source`.
std::vector<int> ImagesLoadedFrom(const std::string& source);
// Puts another image behind a live handle.
void ReplaceImage(int handle, Image&& image);
// The image behind a live handle, or nullptr for -1, an unknown handle or one from before a release.
const Image* FindImage(int handle);
// Every handle dies; later handles never take an old handle's number within one process.
void ReleaseAllImages();
