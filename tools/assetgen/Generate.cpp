// The generator's one entry: pictures, then sounds, then tunes.
#include "assetgen/Generate.h"

#include "assetgen/Pictures.h"
#include "assetgen/Sounds.h"
#include "assetgen/Tunes.h"
#include "pictures/Lettering.h"

// The && chain stops at the first failure, leaving its `error` and the files already written; the
// lettering opens first because the screen pictures need it.
bool GenerateAssets(const std::string& outDir, const std::string& tuneDir, std::string& error) {
    Lettering lettering;
    return lettering.Open(error) && WriteSpritePictures(outDir, error) &&
           WriteScreenPictures(outDir, lettering, error) && WriteSounds(outDir, error) &&
           WriteTunes(tuneDir, outDir, error);
}
