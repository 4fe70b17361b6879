// Reading and writing recordings; plain scripts go to the script reader untouched.
#include "recording/RecordingFile.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <memory>
#include <type_traits>
#include <vector>

#include "game/RulesVersion.h"
#include "platform/files/RegularFile.h"

namespace {

// A day of play recorded holds far less; a larger file is no recording or script.
constexpr std::size_t MaxInputFileBytes = 16u << 20;
// The game reads a few dozen files.
constexpr std::size_t MaxDataFiles = 1024;

// The whole word must be the number: "0x10" stops at the 'x' and is refused, and a number outside
// the range of `Number` fails instead of wrapping.
template <typename Number> bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Hashes are compared as text later, and ContentHash::Hex writes small letters, so capitals are
// refused here rather than showing up as a difference in the data.
bool IsHash(const std::string& text) {
    if (text == "-") {
        return true;
    }
    if (text.size() != 16) {
        return false;
    }
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Moves forward only. A recording without frame lines goes from Header straight to Ended.
enum class Part { Header, Frames, Ended };

// Checks a recording line by line and fills the Recording it was given, which must outlive it.
// Call FirstLine once, then Line for each later line, then Finish, and stop at the first false: by
// then the Recording may be partly filled. It keeps no count of lines, so the caller sets
// fault.line.
class RecordingReader {
  public:
    explicit RecordingReader(Recording& recording) : recording_(recording) {}

    bool FirstLine(const std::vector<ScriptWord>& words, TextFault& fault) {
        // Compared as text, so a format number written with a leading zero is refused as well.
        if (words.size() != 2 || words[1].text != std::to_string(RecordingFormat)) {
            const int column = words.size() > 1 ? words[1].column : words[0].column + 17;
            return Fail(fault, column,
                        "this game reads recordings of format " + std::to_string(RecordingFormat) +
                            ", written '" + RecordingMagic + " " + std::to_string(RecordingFormat) + "'");
        }
        return true;
    }

    bool Line(const std::string& line, TextFault& fault) {
        const std::vector<ScriptWord> words = SplitScriptLine(line);
        // Comes before the test for Ended, so blank lines and comments are still allowed after the
        // 'end' line.
        if (words.empty()) {
            return true;
        }
        const ScriptWord& key = words[0];
        if (part_ == Part::Ended) {
            return Fail(fault, key.column, Excerpt(key.text) + " after the 'end' line");
        }
        // A leading digit alone marks a frame line, so no header key may start with one. The cast
        // matters because isdigit is undefined for negative char values.
        if (std::isdigit(static_cast<unsigned char>(key.text[0]))) {
            // Just rules and seed are required here; a recording may lack 'mode' and 'data' lines.
            if (!haveRules_ || !haveSeed_) {
                return Fail(fault, key.column,
                            std::string("the frames start before the '") + (haveRules_ ? "seed" : "rules") +
                                "' line");
            }
            part_ = Part::Frames;
            // Takes the whole line, not the words, so that the columns in its faults are right; it
            // also checks that the frames rise.
            return AddScriptLine(line, recording_.script, fault);
        }
        // Must come before the test for Frames below, which would refuse 'end' as a misplaced
        // header line.
        if (key.text == "end") {
            return End(words, fault);
        }
        if (part_ == Part::Frames) {
            return Fail(fault, key.column, Excerpt(key.text) + " belongs in the header, before the frames");
        }
        if (key.text == "rules") {
            return Number(words, recording_.rules, haveRules_, fault);
        }
        if (key.text == "seed") {
            return Number(words, recording_.seed, haveSeed_, fault);
        }
        if (key.text == "mode") {
            return Mode(words, fault);
        }
        if (key.text == "data") {
            if (words.size() != 3) {
                return Expected(words, 3, "'data PATH HASH'", fault);
            }
            if (!IsHash(words[2].text)) {
                return Fail(fault, words[2].column,
                            Excerpt(words[2].text) + " is no hash of 16 hex digits or -");
            }
            // Tested before adding, so the 1024th line is taken and the 1025th refused.
            if (recording_.data.size() == MaxDataFiles) {
                return Fail(fault, key.column,
                            "more than " + std::to_string(MaxDataFiles) +
                                " 'data' lines: the game reads fewer files");
            }
            recording_.data.push_back({words[1].text, words[2].text});
            return true;
        }
        return Fail(fault, key.column,
                    "unknown line " + Excerpt(key.text) +
                        " (a recording holds rules, seed, mode, data, frames and end)");
    }

    bool Finish(int lines, TextFault& fault) {
        if (part_ == Part::Ended) {
            return true;
        }
        fault.line = lines + 1;
        return Fail(fault, 1, "the recording stops before its 'end' line: the file was cut short");
    }

  private:
    static bool Fail(TextFault& fault, int column, std::string what) {
        fault.column = column;
        fault.what = std::move(what);
        return false;
    }

    // Points at the first word too many, or just past the last word when some are lacking. With a
    // count of 2, "seed 7 8" gives column 8 and "seed" gives column 5.
    static bool Expected(const std::vector<ScriptWord>& words, std::size_t count, const char* form,
                         TextFault& fault) {
        const ScriptWord& last = words.back();
        const int column =
            words.size() > count ? words[count].column : last.column + static_cast<int>(last.text.size());
        return Fail(fault, column, std::string("expected ") + form);
    }

    // The range allowed follows from the type of the field passed in, and `seen` is set only once
    // the number is accepted.
    template <typename Value>
    bool Number(const std::vector<ScriptWord>& words, Value& value, bool& seen, TextFault& fault) {
        const std::string form = "'" + words[0].text + " NUMBER'";
        if (words.size() != 2) {
            return Expected(words, 2, form.c_str(), fault);
        }
        if (seen) {
            return Fail(fault, words[0].column, "a second '" + words[0].text + "' line");
        }
        // from_chars already refuses a '-' for unsigned types; for signed ones it parses, so the
        // sign is tested separately.
        if (!ParseNumber(words[1].text, value) || (std::is_signed_v<Value> && value < Value{})) {
            return Fail(fault, words[1].column,
                        Excerpt(words[1].text) + " is not a number for " + words[0].text);
        }
        seen = true;
        return true;
    }

    // Without this line stagesInARow keeps the value a fresh InputFile has, which is why
    // FormatRecording can leave it out for single stages.
    bool Mode(const std::vector<ScriptWord>& words, TextFault& fault) {
        if (words.size() != 2) {
            return Expected(words, 2, "'mode run' or 'mode stages'", fault);
        }
        if (haveMode_) {
            return Fail(fault, words[0].column, "a second 'mode' line");
        }
        if (words[1].text != "run" && words[1].text != "stages") {
            return Fail(fault, words[1].column, Excerpt(words[1].text) + " is no mode: run or stages");
        }
        recording_.stagesInARow = words[1].text == "run";
        haveMode_ = true;
        return true;
    }

    bool End(const std::vector<ScriptWord>& words, TextFault& fault) {
        if (words.size() != 3) {
            return Expected(words, 3, "'end FRAME STATE'", fault);
        }
        // Line makes the same test at a frame line, but a recording without frames never gets
        // there.
        if (!haveRules_ || !haveSeed_) {
            return Fail(fault, words[0].column,
                        std::string("the recording ends before its '") + (haveRules_ ? "seed" : "rules") +
                            "' line");
        }
        const auto& steps = recording_.script.steps;
        if (!ParseNumber(words[1].text, recording_.endFrame) || recording_.endFrame < 0) {
            return Fail(fault, words[1].column,
                        Excerpt(words[1].text) + " is not a frame number (0 or more)");
        }
        // The last step may fall in the end frame itself: with a step at 600, "end 600" passes and
        // "end 599" does not.
        if (!steps.empty() && steps.back().frame > recording_.endFrame) {
            return Fail(fault, words[1].column,
                        "the run ends in frame " + words[1].text + ", before the frame " +
                            std::to_string(steps.back().frame) + " of the last line");
        }
        if (!IsHash(words[2].text)) {
            return Fail(fault, words[2].column, Excerpt(words[2].text) + " is no hash of 16 hex digits or -");
        }
        recording_.endState = words[2].text;
        part_ = Part::Ended;
        return true;
    }

    Recording& recording_;
    Part part_ = Part::Header;
    // Flags rather than a look at the values, since 0 is a valid number and could not be told from
    // a line not yet read.
    bool haveRules_ = false;
    bool haveSeed_ = false;
    bool haveMode_ = false;
};

// Reads either kind with room for `steps` steps made beforehand, so that even the longest script of a file
// fills what it reserved instead of growing into twice as much.
bool ReadInput(std::istream& in, const std::string& sourceName, InputFile& file, std::string& error,
               std::size_t steps) {
    // Clears whatever an earlier read left, so a reused InputFile carries nothing over.
    file = InputFile{};
    file.recording.script.steps.reserve(steps);
    std::string first;
    bool tooLong = false;
    TextFault fault;
    fault.line = 1;
    if (!ReadScriptLine(in, first, tooLong)) {
        return true; // an empty script: nothing held
    }
    if (tooLong) {
        LineTooLong(fault);
        error = DescribeFault(sourceName, fault);
        return false;
    }
    // The first line alone decides the kind: with a blank line or a comment above the magic word,
    // the file is read as a plain script.
    const std::vector<ScriptWord> firstWords = SplitScriptLine(first);
    if (firstWords.empty() || firstWords[0].text != RecordingMagic) {
        // A plain script: read exactly as before, its first line included.
        return ParseInputScript(in, sourceName, file.recording.script, error, &first);
    }
    // Set before the format is checked, so a recording of another format still counts as one when
    // the read fails.
    file.isRecording = true;
    RecordingReader reader(file.recording);
    bool ok = reader.FirstLine(firstWords, fault);
    std::string line;
    // `ok` is tested first, so nothing more is read after a fault and fault.line stays on the bad
    // line.
    while (ok && ReadScriptLine(in, line, tooLong)) {
        ++fault.line;
        if (tooLong) {
            LineTooLong(fault);
        }
        ok = !tooLong && reader.Line(line, fault);
    }
    // Finish is skipped after a fault, or it would replace that fault with its own about the
    // missing 'end'.
    ok = ok && reader.Finish(fault.line, fault);
    if (!ok) {
        error = DescribeFault(sourceName, fault);
    }
    return ok;
}

// A file's bytes through a small buffer, so that it is never held whole, and never more of them than the
// file had when it was opened allows for.
class DescriptorText : public std::streambuf {
  public:
    // Borrows `fd` and never closes it; `most` is the number of bytes the file had when opened.
    DescriptorText(int fd, std::size_t most) : fd_(fd), left_(most) {}
    bool Overran() const { return overran_; }

  protected:
    int_type underflow() override {
        // With the allowance used up, one more byte is tried: if there is one, the file has grown.
        // That byte is not passed on to the reader.
        if (left_ == 0) {
            char probe;
            overran_ = read(fd_, &probe, 1) > 0;
            return traits_type::eof();
        }
        ssize_t got;
        do {
            // Asks for no more than is left: 100000 bytes come as at most 65536 and then the rest.
            // A read broken off by a signal is tried again.
            got = read(fd_, buffer_, std::min(sizeof buffer_, left_));
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            return traits_type::eof();
        }
        left_ -= static_cast<std::size_t>(got);
        setg(buffer_, buffer_, buffer_ + got);
        // Converts through unsigned char, so a 0xFF byte becomes 255 and is not taken for the end
        // of the text.
        return traits_type::to_int_type(buffer_[0]);
    }

  private:
    int fd_;
    std::size_t left_;
    bool overran_ = false;
    char buffer_[1 << 16];
};

} // namespace

// The length of a stream is not known beforehand, so nothing is reserved and the steps grow as
// they come.
bool ReadInputFile(std::istream& in, const std::string& sourceName, InputFile& file, std::string& error) {
    return ReadInput(in, sourceName, file, error, 0);
}

bool LoadInputFile(const std::string& path, InputFile& file, std::string& error) {
    std::size_t bytes = 0;
    // The stream below reads through this descriptor without owning it, so it has to stay in scope
    // until the reading is done.
    const Descriptor fd(OpenRegularFile(path.c_str(), MaxInputFileBytes, true, bytes, error));
    if (fd.get() < 0) {
        error = "cannot read " + path + ": " + error;
        return false;
    }
    // The object contains its 64 KiB buffer, so allocating it here keeps that off the stack.
    auto text = std::make_unique<DescriptorText>(fd.get(), bytes);
    std::istream in(text.get());
    if (!ReadInput(in, path, file, error, MostStepsIn(bytes))) {
        return false;
    }
    // Can be asked only after ReadInput, as the extra byte is tried when the reader comes to the
    // end. Lines after 'end' are read too, so an accepted recording has been read that far.
    if (text->Overran()) {
        error = "cannot read " + path + ": it grew while it was read";
        return false;
    }
    return true;
}

// Writes the lines in the order RecordingReader accepts: header, frames, end. Nothing is checked
// here, so to be readable again a path must be one word without '#', endFrame must not be before
// the last step, and endState must be 16 small hex digits or "-".
std::string FormatRecording(const Recording& recording) {
    std::string text = std::string(RecordingMagic) + " " + std::to_string(RecordingFormat) + "\n";
    text += "rules " + std::to_string(recording.rules) + "\n";
    text += "seed " + std::to_string(recording.seed) + "\n";
    // Only a run says so, so a recording of single stages reads the same to a game from before runs.
    if (recording.stagesInARow) {
        text += "mode run\n";
    }
    for (const DataFileHash& file : recording.data) {
        text += "data " + file.path + " " + file.hash + "\n";
    }
    for (const InputStep& step : recording.script.steps) {
        text += FormatInputStep(step.frame, step.held);
    }
    text += "end " + std::to_string(recording.endFrame) + " " + recording.endState + "\n";
    return text;
}

// An empty result means the recording fits this game. The rules are compared first, so with other
// rules the data are not looked at.
std::string RecordingMismatch(const std::string& sourceName, const Recording& recording,
                              const DataIdentity& now) {
    if (recording.rules != RulesVersion) {
        return sourceName + " was recorded under rules version " + std::to_string(recording.rules) +
               "; this game plays rules version " + std::to_string(RulesVersion);
    }
    // A file missing here says nothing of the data the run was played with: most likely it was not found.
    const std::string missing = MissingDataFile(recording.data, now);
    if (!missing.empty()) {
        return sourceName + " was recorded with " + missing + ", which is missing here";
    }
    // A file unreadable both then and now has "-" on both sides and counts as equal. A missing
    // file was named above even if a changed one is listed before it.
    const std::string difference = DescribeDataDifference(recording.data, now);
    if (!difference.empty()) {
        return sourceName + " was recorded with other data: " + difference;
    }
    return "";
}
