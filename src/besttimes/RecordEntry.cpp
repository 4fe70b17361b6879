// The record line: "# zembrak-record stage KEY STAGE FRAMES BALLS START" (or "run"), all numbers whole.
#include "besttimes/RecordEntry.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <sstream>
#include <vector>

#include "platform/files/RegularFile.h"

namespace {

// Turns a record into text and back, and ranks two records. Writing puts one extra line behind the
// recording's first line; reading parses that second line by itself, then gives the input to the
// recording reader, to which the line is a comment. Both ways of reading check the record line
// first, so a file without a proper one is refused before its recording is parsed, and both refuse
// an input script.
constexpr const char* RecordMark = "# zembrak-record";
// As large as a recording may be: a record is one.
constexpr std::size_t LargestRecordFile = 16u << 20;
// Its first two lines at their longest (a line of a recording is at most 1024 bytes).
constexpr std::size_t HeadBytes = 2 * 1025;

// The whole word must be a number: "12x" stops short of the end, "-1" parses but is below zero,
// and a number too large for an int comes back as an error.
bool ParseCount(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end && value >= 0;
}

// RecordFileName builds a file name from the key, so nothing but sixteen lower-case hex digits
// gets through, and no slash or dot can.
bool IsKey(const std::string& text) {
    if (text.size() != 16) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

bool ParseRecordLine(const std::string& line, RecordEntry& entry) {
    // The caller has matched the mark already; substr would throw on a line shorter than it.
    std::istringstream words(line.substr(std::string(RecordMark).size()));
    std::string kind, key, stage, frames, balls, start, extra;
    // Six words exactly: the read into `extra` has to fail, so a seventh word refuses the line.
    if (!(words >> kind >> key >> stage >> frames >> balls >> start) || (words >> extra)) {
        return false;
    }
    if (kind != "stage" && kind != "run") {
        return false;
    }
    entry.kind = kind == "stage" ? RecordKind::Stage : RecordKind::Run;
    entry.key = key;
    // The fields are filled as they are checked, so after false `entry` may be partly overwritten.
    return IsKey(key) && ParseCount(stage, entry.stage) && entry.stage < 8 &&
           ParseCount(frames, entry.frames) && ParseCount(balls, entry.ballsLost) &&
           ParseCount(start, entry.startFrame);
}

// The record line, the second of `text`.
bool ReadRecordLine(const std::string& text, const std::string& sourceName, RecordEntry& entry,
                    std::string& error) {
    const std::size_t firstLineEnd = text.find('\n');
    // A missing first newline is passed on as it is, since npos + 1 would wrap to 0 and search
    // from the start. The second line needs its own newline too, or it counts as empty and is
    // refused.
    const std::size_t secondLineEnd =
        firstLineEnd == std::string::npos ? firstLineEnd : text.find('\n', firstLineEnd + 1);
    const std::string second = secondLineEnd == std::string::npos
                                   ? ""
                                   : text.substr(firstLineEnd + 1, secondLineEnd - firstLineEnd - 1);
    if (second.rfind(RecordMark, 0) != 0 || !ParseRecordLine(second, entry)) {
        error = sourceName + ":2:1: expected '" + RecordMark + " stage|run KEY STAGE FRAMES BALLS START'";
        return false;
    }
    return true;
}

bool TakeRecording(InputFile& file, const std::string& sourceName, Recording& recording, std::string& error) {
    if (!file.isRecording) {
        error = sourceName + ":1:1: a record holds a recording, not an input script";
        return false;
    }
    recording = std::move(file.recording);
    return true;
}

} // namespace

bool Beats(const RecordEntry& a, const RecordEntry& b) {
    // An exact tie beats neither way. 3599 frames with 5 balls lost beat 3600 with none, and 3600
    // with 1 beat 3600 with 2.
    return a.frames < b.frames || (a.frames == b.frames && a.ballsLost < b.ballsLost);
}

std::string FormatRecordEntry(const RecordEntry& entry, const Recording& recording) {
    const std::string text = FormatRecording(recording);
    // One past the newline, so the first part keeps its line end and the record line starts a line
    // of its own.
    const std::size_t firstLineEnd = text.find('\n') + 1;
    const std::string line = std::string(RecordMark) + " " +
                             (entry.kind == RecordKind::Stage ? "stage" : "run") + " " + entry.key + " " +
                             std::to_string(entry.stage) + " " + std::to_string(entry.frames) + " " +
                             std::to_string(entry.ballsLost) + " " + std::to_string(entry.startFrame) + "\n";
    return text.substr(0, firstLineEnd) + line + text.substr(firstLineEnd);
}

bool ParseRecordEntry(const std::string& text, const std::string& sourceName, RecordEntry& entry,
                      Recording& recording, std::string& error) {
    if (!ReadRecordLine(text, sourceName, entry, error)) {
        return false;
    }
    std::istringstream in(text);
    InputFile file;
    if (!ReadInputFile(in, sourceName, file, error)) {
        return false;
    }
    return TakeRecording(file, sourceName, recording, error);
}

bool LoadRecordEntry(const std::string& path, const std::string& sourceName, RecordEntry& entry,
                     Recording& recording, std::string& error) {
    // The record line from the file's head; then the recording streamed as recordings are, so that a
    // large record is never held whole.
    {
        std::size_t bytes = 0;
        std::string why;
        const Descriptor fd(OpenRegularFile(path.c_str(), LargestRecordFile, true, bytes, why));
        if (fd.get() < 0) {
            error = "cannot read " + sourceName + ": " + why;
            return false;
        }
        std::string head(std::min(bytes, HeadBytes), '\0');
        std::size_t done = 0;
        // A read may return fewer bytes than asked for, so it goes on until the head is full, the
        // file ends or an error other than an interruption comes.
        while (done < head.size()) {
            const ssize_t got = read(fd.get(), head.data() + done, head.size() - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        // Cuts off the zero bytes that no read filled, so only what came from the file is parsed.
        head.resize(done);
        if (!ReadRecordLine(head, sourceName, entry, error)) {
            return false;
        }
    }
    InputFile file;
    return LoadInputFile(path, file, error) && TakeRecording(file, sourceName, recording, error);
}
