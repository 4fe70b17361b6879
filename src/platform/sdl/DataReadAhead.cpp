// The threads that read the game's first files while the window opens, so that loading them costs the
// start-up only what is not ready by then.
#include "platform/Desktop.h"
#include "platform/audio/SoundReadAhead.h"
#include "platform/core/FontLookup.h"
#include "platform/core/ImageDecoding.h"
#include "platform/core/PictureReadAhead.h"

#include <SDL.h>

#include <thread>
#include <utility>

namespace {

// Two readers, one on the pictures and one on the font and the sounds, so that on two cores the title's
// picture is not kept waiting behind fontconfig. Joined at exit: a game that stops before loading
// anything (no display, say) must not leave a thread reading into storage that exit is tearing down.
// BMP pictures and the sounds' conversion go through SDL, which keeps state per thread and frees it by
// itself only for the threads it made: each reader frees it as it ends.
struct Readers {
    std::thread pictures;
    std::thread fontAndSounds;
    void Join() {
        for (std::thread* reader : {&pictures, &fontAndSounds}) {
            if (reader->joinable()) {
                reader->join();
            }
        }
    }
    ~Readers() { Join(); }
};

void ReadPictures(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        PictureRead read;
        read.read = ReadPictureFile(path.c_str(), read.image, read.why);
        PicturesReadAhead().Put(path, std::move(read));
    }
    SDL_TLSCleanup();
}

void ReadFontAndSounds(const std::vector<std::string>& paths) {
    // The font is wanted first, as the drawing starts; fontconfig's answer is kept for the process.
    DefaultFontFile();
    for (const std::string& path : paths) {
        SoundsReadAhead().Put(path, ReadSoundFile(path.c_str()));
    }
    SDL_TLSCleanup();
}

} // namespace

void ReadAheadDataFiles(const std::vector<std::string>& pictures, const std::vector<std::string>& sounds) {
    // The shelves exist before the readers, so the readers are joined before they go at exit.
    PicturesReadAhead();
    SoundsReadAhead();
    static Readers readers;
    readers.Join();
    for (const std::string& path : pictures) {
        PicturesReadAhead().Expect(path);
    }
    for (const std::string& path : sounds) {
        SoundsReadAhead().Expect(path);
    }
    readers.pictures = std::thread(ReadPictures, pictures);
    readers.fontAndSounds = std::thread(ReadFontAndSounds, sounds);
}
