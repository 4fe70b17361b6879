// The threads that read the game's first files while the window opens, so that loading them costs the
// start-up only what is not ready by then.
#include "platform/Desktop.h"
#include "platform/audio/SoundReadAhead.h"
#include "platform/core/FontLookup.h"
#include "platform/core/ImageDecoding.h"
#include "platform/core/PictureReadAhead.h"
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// The font is looked up once the first frame is shown, which draws no text. A text drawn sooner looks
// the font up itself, and the reader then finds the answer ready. A game that ends (or reads again)
// before its first frame has no use for the lookup, and the reader drops it.
class FontGate {
  public:
    void Open() { Settle(State::Open); }
    void Abandon() { Settle(State::Abandoned); }
    // True once opened; false once abandoned.
    bool WaitOpen() {
        std::unique_lock lock(mutex_);
        settled_.wait(lock, [&] { return state_ != State::Shut; });
        return state_ == State::Open;
    }

  private:
    enum class State { Shut, Open, Abandoned };
    void Settle(State state) {
        {
            std::lock_guard lock(mutex_);
            if (state_ != State::Shut) {
                return;
            }
            state_ = state;
        }
        settled_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable settled_;
    State state_ = State::Shut;
};

FontGate& FontLookupGate() {
    static FontGate gate;
    return gate;
}

// Two readers, one on the pictures and one on the sounds and then the font. The sounds wait for the first
// frame to be shown, unless a sound must play sooner: on two cores, converting them while the window opens
// slows the opening more than it saves, and their loads do not wait for them (SoundBank.cpp). Joined at exit:
// a game that stops before loading anything (no display, say) must not leave a thread reading into storage
// that exit is tearing down. BMP pictures and the sounds' conversion go through SDL, which keeps state per
// thread and frees it by itself only for the threads it made: each reader frees it as it ends.
struct Readers {
    std::thread pictures;
    std::thread soundsAndFont;
    void Join() {
        if (soundsAndFont.joinable()) {
            SoundsReadAhead().Want();
            FontLookupGate().Abandon();
        }
        for (std::thread* reader : {&pictures, &soundsAndFont}) {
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

// The sounds once wanted; the font only for the first text.
void ReadSoundsAndFont(const std::vector<std::string>& paths) {
    SoundsReadAhead().WaitUntilWanted();
    for (const std::string& path : paths) {
        SoundsReadAhead().Put(path, ReadSoundFile(path.c_str()));
    }
    SDL_TLSCleanup();
    if (FontLookupGate().WaitOpen()) {
        // fontconfig's answer is kept for the process.
        DefaultFontFile();
    }
}

} // namespace

void SdlReadAheadAfterFirstFrame() {
    SoundsReadAhead().Want();
    FontLookupGate().Open();
}

void ReadAheadDataFiles(const std::vector<std::string>& pictures, const std::vector<std::string>& sounds) {
    // The shelves exist before the readers, so the readers are joined before they go at exit.
    PicturesReadAhead();
    SoundsReadAhead();
    FontLookupGate();
    static Readers readers;
    readers.Join();
    for (const std::string& path : pictures) {
        PicturesReadAhead().Expect(path);
    }
    for (const std::string& path : sounds) {
        SoundsReadAhead().Expect(path);
    }
    readers.pictures = std::thread(ReadPictures, pictures);
    readers.soundsAndFont = std::thread(ReadSoundsAndFont, sounds);
}
