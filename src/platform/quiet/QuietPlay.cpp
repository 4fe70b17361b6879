// The quiet switch every drawing, sound and random call looks at; the game's one thread sets it.
#include "platform/QuietPlay.h"

namespace {

bool quiet = false;
RandomStream* stream = nullptr;

} // namespace

void BeginQuiet(RandomStream* own) {
    quiet = true;
    stream = own;
}

void EndQuiet() {
    quiet = false;
    stream = nullptr;
}

bool IsQuiet() {
    return quiet;
}

RandomStream* QuietRandomStream() {
    return stream;
}
