// The generator's one entry: pictures, then sounds, then tunes.
#include "assetgen/Generate.h"

#include "assetgen/Lettering.h"
#include "assetgen/Pictures.h"

bool GenerateAssets(const std::string& outDir, const std::string& tuneDir, std::string& error) {
    (void)tuneDir;
    Lettering lettering;
    return lettering.Open(error) && WriteSpritePictures(outDir, error) && WriteScreenPictures(outDir, lettering, error);
}
