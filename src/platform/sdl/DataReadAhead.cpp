// The thread that reads the game's first files while the window opens, so that loading them costs the
// start-up only what is not ready by then.
#include "platform/Desktop.h"
#include "platform/audio/SoundReadAhead.h"
#include "platform/core/FontLookup.h"
#include "platform/core/ImageDecoding.h"
#include "platform/core/PictureReadAhead.h"

#include <thread>
#include <utility>

namespace {

// Joined at exit: a game that stops before loading anything (no display, say) must not leave the thread
// reading into storage that exit is tearing down.
struct Reader {
    std::thread thread;
    ~Reader() {
        if (thread.joinable()) {
            thread.join();
        }
    }
};

void ReadAll(const std::vector<std::string>& pictures, const std::vector<std::string>& sounds) {
    // The font is wanted first, as the drawing starts; fontconfig's answer is kept for the process.
    DefaultFontFile();
    for (const std::string& path : pictures) {
        PictureRead read;
        read.read = ReadPictureFile(path.c_str(), read.image, read.why);
        PicturesReadAhead().Put(path, std::move(read));
    }
    for (const std::string& path : sounds) {
        SoundsReadAhead().Put(path, ReadSoundFile(path.c_str()));
    }
}

} // namespace

void ReadAheadDataFiles(const std::vector<std::string>& pictures, const std::vector<std::string>& sounds) {
    // The shelves exist before the reader, so the reader is joined before they go at exit.
    PicturesReadAhead();
    SoundsReadAhead();
    static Reader reader;
    if (reader.thread.joinable()) {
        reader.thread.join();
    }
    for (const std::string& path : pictures) {
        PicturesReadAhead().Expect(path);
    }
    for (const std::string& path : sounds) {
        SoundsReadAhead().Expect(path);
    }
    reader.thread = std::thread(ReadAll, pictures, sounds);
}
