// The screen picture files: each picture lettered with the usual keys, the Japanese in the folder and the
// English under en/.
#include <filesystem>

#include "assetgen/ImageFiles.h"
#include "assetgen/Pictures.h"
#include "pictures/ScreenArt.h"

bool WriteScreenPictures(const std::string& dir, Lettering& l, std::string& error) {
    return WriteScreenPictures(dir, l, PictureKeys{}, error);
}

bool WriteScreenPictures(const std::string& dir, Lettering& l, const PictureKeys& keys, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir + "/en", ec);
    for (const char* language : {"ja", "en"}) {
        for (const ScreenPicture picture : AllScreenPictures) {
            if (picture == ScreenPicture::Title && std::string(language) == "en") {
                continue; // one title for both
            }
            const std::string path = dir + "/" + ScreenPictureFile(picture, language);
            if (!WritePng(path, DrawScreenPicture(l, picture, language, keys), error)) {
                return false;
            }
        }
    }
    return true;
}
