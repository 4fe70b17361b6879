// Which data a run was played with: every file the game may read, named as the game names it, and a
// hash of what it holds, so a recording can be refused when the data differ.
#pragma once

#include <string>
#include <vector>

struct DataFileHash {
    std::string path; // as the game names it, e.g. "./data/stage3.txt"
    std::string hash; // 16 hex digits, or "-" when the file cannot be read
};

using DataIdentity = std::vector<DataFileHash>;

// A hash of the file the game reads as `path` (e.g. "./data/stage3.txt"), or "-" when it cannot be read.
std::string HashDataFile(const std::string& path);

// The pictures and sounds of the asset table, then each stage and its tune, then the two jingles.
std::vector<std::string> GameDataPaths();

// Hashes each file of GameDataPaths as the game would read it now: from the working directory, or
// where RedirectDataFile sent it.
DataIdentity IdentifyData();

// The first file the run read that cannot be read now, as the game names it; empty when there is none.
std::string MissingDataFile(const DataIdentity& recorded, const DataIdentity& now);

// The first difference as a phrase ("./data/stage3.txt holds other bytes"), empty when there is none.
std::string DescribeDataDifference(const DataIdentity& recorded, const DataIdentity& now);
