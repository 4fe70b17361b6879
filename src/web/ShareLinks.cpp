// Making the page's links with the desktop's own maker, and giving them to the page's script.
#include "web/ShareLinks.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/StageTable.h"
#include "links/LinkFragment.h"
#include "platform/DataFiles.h"
#include "stageset/StageSet.h"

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

// The set the game's stages 2 to 8 are read from now, when they are not the game's own; else empty.
std::string SetInPlay() {
    const std::string second = DataFilePath(StageTable[1].file);
    return second == StageTable[1].file ? "" : std::filesystem::path(second).parent_path().string();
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

bool ShareStageText(const std::string& name, const std::string& text, std::string& link, std::string& error) {
    std::string fragment;
    return Share(StageTextLinkFragment(name, text, fragment, error), fragment, link);
}

bool ShareSet(const std::string& setFolder, std::string& link, std::string& error) {
    std::string fragment;
    return Share(SetLinkFragment(setFolder, fragment, error), fragment, link);
}

bool RunWithStagesFragment(const std::string& recording, const std::string& stagePath, std::string& fragment,
                           std::string& error) {
    std::vector<std::string> parts;
    std::string part;
    const std::string set = SetInPlay();
    if (!set.empty()) {
        if (!SetLinkFragment(set, part, error))
            return false;
        parts.push_back(part);
    }
    // Stage 1 from a file of its own, over the game's stages or the set's.
    std::string first = stagePath;
    if (first.empty() && DataFilePath(StageTable[0].file) != std::string(StageTable[0].file) &&
        (set.empty() || DataFilePath(StageTable[0].file) != SetFileFor(set, StageTable[0].file)))
        first = DataFilePath(StageTable[0].file);
    if (!first.empty()) {
        if (!StageLinkFragment(first, part, error))
            return false;
        parts.push_back(part);
    }
    if (!RunLinkFragment(recording, part, error))
        return false;
    parts.push_back(part);
    return JoinLinkFragments(parts, fragment, error);
}

bool ShareRun(const std::string& recording, const std::string& stagePath, std::string& link,
              std::string& error) {
    std::string fragment;
    return Share(RunWithStagesFragment(recording, stagePath, fragment, error), fragment, link);
}

// For the page's "Share this run": the fragment of the recording `text` ("#run=...", with the stages it
// is played on), or why it has none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zembrak_link_of_run(const char* text) {
    std::string error;
    if (!RunWithStagesFragment(text, "", Handed(), error))
        Handed() = error;
    return Handed().c_str();
}
