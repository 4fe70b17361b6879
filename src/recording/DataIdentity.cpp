// Hashing the game's data files and naming the first file that differs.
#include "recording/DataIdentity.h"

#include <algorithm>
#include <iterator>

#include "game/Assets.h"
#include "game/StageFile.h"
#include "game/StageTable.h"
#include "platform/DataFiles.h"
#include "recording/ContentHash.h"

namespace {

bool IsStageFile(const std::string& path) {
    return std::any_of(std::begin(StageTable), std::end(StageTable),
                       [&path](const StageEntry& stage) { return path == stage.file; });
}

} // namespace

// Read as the game reads its data (where a redirect sends it, never waiting on a FIFO); a file past the
// largest any reader takes is hashed by its head, which is all the game could ever see of it. A stage file
// larger than any stage file can be is refused by the game, so it is no stage here either ("-"); one the
// game takes is hashed whole, notes after the rows and all, so a recording names its data byte for byte.
std::string HashDataFile(const std::string& path) {
    constexpr std::size_t LargestDataFile = 64u << 20;
    std::vector<unsigned char> bytes;
    std::string error;
    if (!(IsStageFile(path) ? ReadDataFile(path.c_str(), LargestStageFile, bytes, error)
                            : ReadDataFileStart(path.c_str(), LargestDataFile, bytes, error))) {
        return "-";
    }
    ContentHash hash;
    hash.Add(bytes.data(), bytes.size());
    return hash.Hex();
}

std::vector<std::string> GameDataPaths() {
    std::vector<std::string> paths;
    const auto add = [&paths](const char* path) {
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) {
            paths.emplace_back(path);
        }
    };
    for (const AssetRow& row : AssetTable) {
        add(row.path);
    }
    for (const StageEntry& stage : StageTable) {
        add(stage.file);
        add(stage.tune);
    }
    add(GameOverTune);
    add(ClearTune);
    return paths;
}

DataIdentity IdentifyData() {
    DataIdentity identity;
    for (const std::string& path : GameDataPaths()) {
        identity.push_back({path, HashDataFile(path)});
    }
    return identity;
}

std::string MissingDataFile(const DataIdentity& recorded, const DataIdentity& now) {
    for (const DataFileHash& was : recorded) {
        const auto is = std::find_if(now.begin(), now.end(),
                                     [&was](const DataFileHash& f) { return f.path == was.path; });
        if (was.hash != "-" && is != now.end() && is->hash == "-") {
            return was.path;
        }
    }
    return "";
}

std::string DescribeDataDifference(const DataIdentity& recorded, const DataIdentity& now) {
    const auto find = [](const DataIdentity& in, const std::string& path) {
        return std::find_if(in.begin(), in.end(), [&path](const DataFileHash& f) { return f.path == path; });
    };
    for (const DataFileHash& was : recorded) {
        const auto is = find(now, was.path);
        if (is == now.end()) {
            return was.path + " was played but is no file this game reads";
        }
        if (was.hash == is->hash) {
            continue;
        }
        if (was.hash == "-") {
            return was.path + " was missing when the run was recorded, and is here now";
        }
        if (is->hash == "-") {
            return was.path + " is missing here";
        }
        return was.path + " holds other bytes than when the run was recorded";
    }
    for (const DataFileHash& is : now) {
        if (find(recorded, is.path) == recorded.end()) {
            return is.path + " is read by this game but was not by the one that recorded the run";
        }
    }
    return "";
}
