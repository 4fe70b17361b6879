// Hashing the game's data files and naming the first file that differs.
#include "record/DataIdentity.h"

#include <algorithm>
#include <cstdio>

#include "game/Assets.h"
#include "game/StageTable.h"
#include "record/ContentHash.h"

namespace {

// Gives "-" both when the file can't be opened and when a read fails midway; an empty file still
// gets a hash, that of no bytes.
std::string HashFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return "-";
    }
    ContentHash hash;
    char buffer[1 << 14];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        hash.Add(buffer, got);
    }
    // fread returns 0 at the end and on an error alike, so the stream's error flag tells them
    // apart, and it must be read before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? "-" : hash.Hex();
}

} // namespace

// Lists each path once, in the order first met: a tune shared by two stages keeps its first place.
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

// The identity keeps the game's path even when actualPath sends the reading elsewhere, so the same
// data in another folder compares equal. With null the game's path is read as it stands.
DataIdentity IdentifyData(std::string (*actualPath)(const std::string& gamePath)) {
    DataIdentity identity;
    for (const std::string& path : GameDataPaths()) {
        identity.push_back({path, HashFile(actualPath != nullptr ? actualPath(path) : path)});
    }
    return identity;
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
        // Two "-" count as equal too, so below this point at most one side is missing.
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
    // Reached only when every recorded path is here with an equal hash; what is left to find is a
    // path the recording lacks.
    for (const DataFileHash& is : now) {
        if (find(recorded, is.path) == recorded.end()) {
            return is.path + " is read by this game but was not by the one that recorded the run";
        }
    }
    return "";
}
