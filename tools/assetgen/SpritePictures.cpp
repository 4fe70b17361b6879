// The sprite files: each drawing flattened for the colour key and written as a BMP.
#include "assetgen/ImageFiles.h"
#include "assetgen/Pictures.h"
#include "pictures/SpriteArt.h"

namespace {

bool WriteSprite(const std::string& path, const Canvas& art, std::string& error) {
    return WriteBmp(path, FlattenForColourKey(art, Opaque(0, 0, 0)), error);
}

} // namespace

bool WriteSpritePictures(const std::string& dir, std::string& error) {
    return WriteSprite(dir + "/bar.bmp", DrawBar(), error) &&
           WriteSprite(dir + "/ball.bmp", DrawBall(), error) &&
           WriteSprite(dir + "/bullet.bmp", DrawBullet(), error) &&
           WriteSprite(dir + "/heart.bmp", DrawHeart(), error) &&
           WriteSprite(dir + "/block2.bmp", DrawBlockSheet(), error);
}
