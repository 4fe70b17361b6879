// Making the page's links with the desktop's own maker, and giving them to the page's script.
#include "web/ShareLinks.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "links/LinkFragment.h"

namespace {

// The page's own address before `fragment`, as its script shows and copies it.
std::string ShowLink(const std::string& fragment) {
    char* shown = reinterpret_cast<char*>(static_cast<std::intptr_t>(EM_ASM_INT(
        {
            const link = zembrakShowLink(UTF8ToString($0));
            const size = lengthBytesUTF8(link) + 1;
            const at = _malloc(size);
            stringToUTF8(link, at, size);
            return at;
        },
        fragment.c_str())));
    std::string link = shown != nullptr ? shown : "";
    std::free(shown);
    return link;
}

bool Share(bool made, const std::string& fragment, std::string& link) {
    if (made)
        link = ShowLink(fragment);
    return made;
}

// The text `zembrak_link_of_run` last handed out: a fragment, or the reason there is none.
std::string& Handed() {
    static std::string text;
    return text;
}

} // namespace

bool ShareStage(const std::string& stagePath, std::string& link, std::string& error) {
    std::string fragment;
    return Share(StageLinkFragment(stagePath, fragment, error), fragment, link);
}

bool ShareSet(const std::string& setFolder, std::string& link, std::string& error) {
    std::string fragment;
    return Share(SetLinkFragment(setFolder, fragment, error), fragment, link);
}

bool ShareRun(const std::string& recording, std::string& link, std::string& error) {
    std::string fragment;
    return Share(RunLinkFragment(recording, fragment, error), fragment, link);
}

// For the page's "Share this run": the fragment of the recording `text` ("#run=..."), or why it has none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zembrak_link_of_run(const char* text) {
    std::string error;
    if (!RunLinkFragment(text, Handed(), error))
        Handed() = error;
    return Handed().c_str();
}
