// Reading and writing recordings; plain scripts go to the script reader untouched.
#include "record/RecordingFile.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <type_traits>
#include <vector>

#include "game/RulesVersion.h"

namespace {

// Takes the text only if from_chars uses all of it: "12" passes, while "12x", "+12", an empty text
// and a number too large for the type fail. A failure can still change the value, as "12x" leaves
// 12 in it.
template <typename Number> bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Accepts "-", the mark HashFile gives an unreadable file, or 16 lowercase hex digits. Capitals
// are refused because hashes are later compared as text, where "AB" and "ab" would differ.
bool IsHash(const std::string& text) {
    if (text == "-") {
        return true;
    }
    if (text.size() != 16) {
        return false;
    }
    for (char c : text) {
        // The casts keep a char with a negative value from reaching isxdigit and isupper, which
        // aren't defined for it.
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// The reader moves only forward through these; a recording without frames goes from Header
// straight to Ended.
enum class Part { Header, Frames, Ended };

// Fills the recording line by line: FirstLine once, then Line for each further line, then Finish.
// It stops being usable at the first false, when the recording may be half filled.
class RecordingReader {
  public:
    explicit RecordingReader(Recording& recording) : recording_(recording) {}

    // The format is compared as text, so a number written with a leading zero is refused as well.
    bool FirstLine(const std::vector<ScriptWord>& words, TextFault& fault) {
        if (words.size() != 2 || words[1].text != std::to_string(RecordingFormat)) {
            const int column = words.size() > 1 ? words[1].column : words[0].column + 17;
            return Fail(fault, column,
                        "this game reads recordings of format " + std::to_string(RecordingFormat) +
                            ", written '" + RecordingMagic + " " + std::to_string(RecordingFormat) + "'");
        }
        return true;
    }

    // The order of the checks carries the grammar: nothing but wordless lines may follow 'end', a
    // leading digit marks a frame, and 'end' is tried before the header words because it may
    // follow either the header or the frames.
    bool Line(const std::string& line, TextFault& fault) {
        const std::vector<ScriptWord> words = SplitScriptLine(line);
        if (words.empty()) {
            return true;
        }
        const ScriptWord& key = words[0];
        if (part_ == Part::Ended) {
            return Fail(fault, key.column, "'" + key.text + "' after the 'end' line");
        }
        if (std::isdigit(static_cast<unsigned char>(key.text[0]))) {
            // Rules and seed must both be known before the first frame; when both are absent, the
            // message names 'rules'.
            if (!haveRules_ || !haveSeed_) {
                return Fail(fault, key.column,
                            std::string("the frames start before the '") + (haveRules_ ? "seed" : "rules") +
                                "' line");
            }
            part_ = Part::Frames;
            // The whole line is passed on, not its words, so frames follow the same syntax as in a
            // plain script.
            return AddScriptLine(line, recording_.script, fault);
        }
        if (key.text == "end") {
            return End(words, fault);
        }
        if (part_ == Part::Frames) {
            return Fail(fault, key.column, "'" + key.text + "' belongs in the header, before the frames");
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
                return Fail(fault, words[2].column, "'" + words[2].text + "' is no hash of 16 hex digits or -");
            }
            recording_.data.push_back({words[1].text, words[2].text});
            return true;
        }
        return Fail(fault, key.column,
                    "unknown line '" + key.text +
                        "' (a recording holds rules, seed, mode, data, frames and end)");
    }

    bool Finish(int lines, TextFault& fault) {
        if (part_ == Part::Ended) {
            return true;
        }
        fault.line = lines + 1;
        return Fail(fault, 1, "the recording stops before its 'end' line: the file was cut short");
    }

  private:
    // Returns false so that callers can report and leave in one statement. The line number is not
    // set here; ReadInputFile keeps it, and Finish moves it on.
    static bool Fail(TextFault& fault, int column, std::string what) {
        fault.column = column;
        fault.what = std::move(what);
        return false;
    }

    // Points at the first word too many, or just past the last word if some are lacking. With
    // 'seed' at column 1, 'seed' alone gives column 5 and 'seed 7 8' gives column 8. The words
    // must not be empty.
    static bool Expected(const std::vector<ScriptWord>& words, std::size_t count, const char* form,
                         TextFault& fault) {
        const ScriptWord& last = words.back();
        const int column = words.size() > count ? words[count].column
                                                : last.column + static_cast<int>(last.text.size());
        return Fail(fault, column, std::string("expected ") + form);
    }

    // Serves both 'rules' and 'seed', whatever their types.
    template <typename Value>
    bool Number(const std::vector<ScriptWord>& words, Value& value, bool& seen, TextFault& fault) {
        const std::string form = "'" + words[0].text + " NUMBER'";
        if (words.size() != 2) {
            return Expected(words, 2, form.c_str(), fault);
        }
        if (seen) {
            return Fail(fault, words[0].column, "a second '" + words[0].text + "' line");
        }
        // from_chars refuses a minus sign for an unsigned type by itself; for a signed one the
        // second test does it.
        if (!ParseNumber(words[1].text, value) || (std::is_signed_v<Value> && value < Value{})) {
            return Fail(fault, words[1].column, "'" + words[1].text + "' is not a number for " + words[0].text);
        }
        seen = true;
        return true;
    }

    // The line is optional: End does not ask for it, and FormatRecording leaves it out for single
    // stages.
    bool Mode(const std::vector<ScriptWord>& words, TextFault& fault) {
        if (words.size() != 2) {
            return Expected(words, 2, "'mode run' or 'mode stages'", fault);
        }
        if (haveMode_) {
            return Fail(fault, words[0].column, "a second 'mode' line");
        }
        if (words[1].text != "run" && words[1].text != "stages") {
            return Fail(fault, words[1].column, "'" + words[1].text + "' is no mode: run or stages");
        }
        recording_.stagesInARow = words[1].text == "run";
        haveMode_ = true;
        return true;
    }

    // Marks the recording as ended only after every check has passed, so Finish can rely on that
    // mark alone.
    bool End(const std::vector<ScriptWord>& words, TextFault& fault) {
        if (words.size() != 3) {
            return Expected(words, 3, "'end FRAME STATE'", fault);
        }
        if (!haveRules_ || !haveSeed_) {
            return Fail(fault, words[0].column,
                        std::string("the recording ends before its '") + (haveRules_ ? "seed" : "rules") +
                            "' line");
        }
        const auto& steps = recording_.script.steps;
        if (!ParseNumber(words[1].text, recording_.endFrame) || recording_.endFrame < 0) {
            return Fail(fault, words[1].column, "'" + words[1].text + "' is not a frame number (0 or more)");
        }
        // The run may end in the very frame of the last step but not before it: with a last step
        // at 120, 'end 120' passes and 'end 119' fails.
        if (!steps.empty() && steps.back().frame > recording_.endFrame) {
            return Fail(fault, words[1].column,
                        "the run ends in frame " + words[1].text + ", before the frame " +
                            std::to_string(steps.back().frame) + " of the last line");
        }
        if (!IsHash(words[2].text)) {
            return Fail(fault, words[2].column, "'" + words[2].text + "' is no hash of 16 hex digits or -");
        }
        recording_.endState = words[2].text;
        part_ = Part::Ended;
        return true;
    }

    Recording& recording_;
    Part part_ = Part::Header;
    // Kept apart from the values because 0 is a valid number for either line and can't stand for
    // "not given".
    bool haveRules_ = false;
    bool haveSeed_ = false;
    bool haveMode_ = false;
};

} // namespace

// The first line decides the kind of file: the magic word opens a recording, anything else is a
// plain script. The file is reset first, so nothing from an earlier read remains; after a failure
// it may hold what was read up to the fault.
bool ReadInputFile(std::istream& in, const std::string& sourceName, InputFile& file, std::string& error) {
    file = InputFile{};
    std::string first;
    if (!std::getline(in, first)) {
        return true; // an empty script: nothing held
    }
    const std::vector<ScriptWord> firstWords = SplitScriptLine(first);
    if (firstWords.empty() || firstWords[0].text != RecordingMagic) {
        // A plain script: read exactly as before, its first line included.
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The first line is already taken from the stream, so it is put back in front with its
        // line break, which keeps the line numbers in the script reader's messages right.
        std::istringstream whole(first + "\n" + rest);
        return ParseInputScript(whole, sourceName, file.recording.script, error);
    }
    file.isRecording = true;
    RecordingReader reader(file.recording);
    TextFault fault;
    fault.line = 1;
    bool ok = reader.FirstLine(firstWords, fault);
    std::string line;
    while (ok && std::getline(in, line)) {
        ++fault.line;
        ok = reader.Line(line, fault);
    }
    // Finish runs only if every line passed; otherwise its message would replace the first fault.
    ok = ok && reader.Finish(fault.line, fault);
    if (!ok) {
        error = DescribeFault(sourceName, fault);
    }
    return ok;
}

bool LoadInputFile(const std::string& path, InputFile& file, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    return ReadInputFile(in, path, file, error);
}

// Writes the parts in the order RecordingReader demands: rules and seed ahead of the frames, 'end'
// last. To be read back, the end state must be a form IsHash accepts, and the end frame must not
// lie before the last step.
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

// Returns the first reason the recording doesn't fit this game, or an empty text if it fits. Rules
// come first and must be equal, so an older and a newer version are both turned down before any
// data is compared.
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
    const std::string difference = DescribeDataDifference(recording.data, now);
    if (!difference.empty()) {
        return sourceName + " was recorded with other data: " + difference;
    }
    return "";
}
