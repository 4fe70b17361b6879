// Fuzzes the stage set reader: a folder written from the input (set.ini, then stage1.txt to stage8.txt,
// the parts split at "\n==\n"; a part not there is a file not there) is read whole or refused in one
// printable line naming the folder's file at fault; a set read has its title, its author and each stage as
// their own readers read them, and stands behind the game's names only until the game's own come back.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzChecks.h"
#include "game/StageFile.h"
#include "game/StageTable.h"
#include "platform/DataFiles.h"
#include "stageset/SetIni.h"
#include "stageset/StageSet.h"

namespace {

constexpr const char* Reader = "stage set reader";
constexpr std::string_view Separator = "\n==\n";
constexpr int Parts = 1 + StageCount; // set.ini and the eight stages

std::string folder;

void RemoveFolder() {
    for (int n = 0; n < Parts; ++n) {
        unlink((folder + (n == 0 ? "/set.ini" : "/stage" + std::to_string(n) + ".txt")).c_str());
    }
    rmdir(folder.c_str());
}

// One folder per process, memory-backed where there is such a place (see FuzzFile.cpp).
const std::string& Folder() {
    if (folder.empty()) {
        const char* base = std::getenv("TMPDIR");
        if (base == nullptr || *base == '\0') {
            base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        }
        std::string pattern = std::string(base) + "/zembrak-fuzz-set-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("zembrak fuzz: cannot make a scratch folder");
            std::abort();
        }
        folder = pattern;
        std::atexit(RemoveFolder);
    }
    return folder;
}

void WriteOrRemove(const std::string& path, const std::string_view* bytes) {
    if (bytes == nullptr) {
        unlink(path.c_str());
        return;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Require(file != nullptr, Reader, "cannot write the scratch folder");
    Require(bytes->empty() || std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size(), Reader,
            "cannot write the scratch folder");
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (static_cast<int>(parts.size()) < Parts - 1) {
        const std::size_t end = rest.find(Separator);
        if (end == std::string_view::npos) {
            break;
        }
        parts.push_back(rest.substr(0, end));
        rest.remove_prefix(end + Separator.size());
    }
    parts.push_back(rest);
    const std::string& dir = Folder();
    const auto pathOf = [&dir](int n) {
        return dir + (n == 0 ? "/set.ini" : "/stage" + std::to_string(n) + ".txt");
    };
    for (int n = 0; n < Parts; ++n) {
        WriteOrRemove(pathOf(n),
                      n < static_cast<int>(parts.size()) ? &parts[static_cast<std::size_t>(n)] : nullptr);
    }

    StageSet set;
    set.title = "untouched";
    std::string message;
    const bool read = ReadStageSet(dir, set, message);
    if (!read) {
        Require(OnePrintableLine(message), Reader, "a refusal is not one printable line");
        Require(message.rfind(dir, 0) == 0, Reader, "a refusal does not name the folder or its file");
        Require(set.title == "untouched", Reader, "a refused set was read all the same");
        return 0;
    }
    // Every stage there, and each one as the game reads a stage.
    Require(static_cast<int>(parts.size()) == Parts, Reader, "a set without all eight stages was read");
    Require(set.files.size() == static_cast<std::size_t>(StageCount), Reader, "the set brings other files");
    for (int n = 1; n < Parts; ++n) {
        int grid[GridColumns][GridRows];
        std::vector<unsigned char> text;
        std::string stageMessage;
        Require(ReadStageGrid(pathOf(n).c_str(), grid, text, stageMessage), Reader,
                "a stage the set was read with does not read");
    }
    // The title and author as set.ini says, or the folder's name.
    SetIni ini;
    std::string error;
    Require(ParseSetIni(std::string(parts[0]), ini, error), Reader, "a set was read past a broken set.ini");
    Require(set.title == (ini.title.empty() ? dir.substr(dir.rfind('/') + 1) : ini.title), Reader,
            "the title is not set.ini's nor the folder's");
    Require(set.author == ini.author, Reader, "the author is not set.ini's");
    Require(set.title.find('\n') == std::string::npos && set.author.find('\n') == std::string::npos, Reader,
            "a title or an author of more than one line");

    // Played, the game reads the set's stages; then its own again.
    PlayStageSet(set);
    for (int n = 0; n < StageCount; ++n) {
        Require(std::string(DataFilePath(StageTable[n].file)) == pathOf(n + 1), Reader,
                "a stage of the set is not played from the set");
    }
    PlayGameStages();
    for (const StageEntry& stage : StageTable) {
        Require(std::string(DataFilePath(stage.file)) == stage.file, Reader,
                "the game's own stages are not back");
    }
    return 0;
}
