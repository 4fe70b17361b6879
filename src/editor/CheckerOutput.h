// What the editor keeps of the checker's output while it runs: only the lines its verdict is read from,
// the last few of them, however much the checker writes.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

class CheckerOutput {
  public:
    // Lines longer than this are cut: a line the verdict reads is far shorter.
    static constexpr std::size_t LongestLine = 512;
    // The verdict's lines kept, the newest; three seeds and a problem need far fewer.
    static constexpr std::size_t LinesKept = 32;

    // Takes the next piece of the output, cut anywhere.
    void Take(const char* bytes, std::size_t size);
    // The lines kept, and the last one if it had no line feed yet, as a report ReadCheckerReport reads.
    std::string Report() const;
    // All the bytes taken so far, kept or not.
    std::size_t Taken() const { return taken_; }

  private:
    void EndLine();

    std::deque<std::string> lines_;
    std::string line_;
    bool cut_ = false; // the line being taken grew past LongestLine: the rest of it is dropped
    std::size_t taken_ = 0;
};
