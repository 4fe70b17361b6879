// The table of loaded images behind the image handles.
#pragma once

#include "platform/core/Image.h"

// Keeps the image and returns its handle.
int AddImage(Image&& image);
// The image behind a live handle, or nullptr for -1, an unknown handle or one from before a release.
const Image* FindImage(int handle);
// Every handle dies; later handles never take an old handle's number within one process.
void ReleaseAllImages();
