// A throw-away data root for one test: the fixture pictures and sounds, plus stage files the test writes.
#pragma once

#include <array>
#include <string>
#include <vector>

// Fifteen rows of twenty-six digits, top row first.
using StageRows = std::array<std::string, 15>;

struct PlacedBlock {
    int column;
    int row;
    int kind;
};

// An all-empty stage with the given cells set.
StageRows StageWith(const std::vector<PlacedBlock>& blocks);

// The fixture folder of the test suite (tests/fixtures/game).
std::string GameFixtureDir();

class TempDataRoot {
  public:
    // A fresh directory holding data/ with every fixture picture and sound; no stage files yet.
    TempDataRoot();
    ~TempDataRoot();
    TempDataRoot(const TempDataRoot&) = delete;
    TempDataRoot& operator=(const TempDataRoot&) = delete;

    const std::string& Path() const { return path_; }
    // Writes data/stage<number>.txt with CR LF line ends.
    void WriteStage(int number, const StageRows& rows) const;
    // Writes data/<name> with exactly these bytes.
    void WriteDataFile(const std::string& name, const std::string& bytes) const;
    void RemoveDataFile(const std::string& name) const;

  private:
    std::string path_;
};
