// The player's settings file: one table of keys, each read, written and compared through its row.
#include "app/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/KeyNames.h"
#include "platform/files/RegularFile.h"
#include "recording/InputScript.h"
#include "recording/SafeFile.h"

namespace {

// Reads, checks, compares and rewrites the settings through one table, whose rows each tie a key's
// name to a field and a kind of value. Store turns text into a field and Shown turns it back, so
// two settings are equal when their shown texts are. ReadSettings loads the file and hands its
// text to ParseSettings, which splits it into lines and stores each through its row. For saving,
// ChangeSettingsText edits the lines of changed keys in the old text, FormatSettings writes a
// fresh one, and MergeChanged carries changed keys from one Settings to another.
enum class Kind { Flag, Volume, Scale, Language, Key, SetName };

// A key of the file. Each row names the field it reads and writes; adding a key is adding a row.
struct SettingRow {
    std::string_view name;
    Kind kind;
    // Just one of the three accessors is set, the one that fits the kind; the others stay null, so
    // Store and Shown must pick by kind before they call one. Each returns a reference, which
    // serves both reading and writing.
    bool& (*flag)(Settings&) = nullptr;
    int& (*number)(Settings&) = nullptr;
    std::string& (*text)(Settings&) = nullptr;
};

// The row builders fill the fields by position, so their order here must follow the members of
// SettingRow.
constexpr SettingRow FlagRow(std::string_view name, bool& (*field)(Settings&)) {
    return {name, Kind::Flag, field};
}
constexpr SettingRow NumberRow(std::string_view name, Kind kind, int& (*field)(Settings&)) {
    return {name, kind, nullptr, field};
}
constexpr SettingRow TextRow(std::string_view name, Kind kind, std::string& (*field)(Settings&)) {
    return {name, kind, nullptr, nullptr, field};
}

// The order of the rows is the order of the lines in a fresh file, and of the lines
// ChangeSettingsText adds at the end.
const SettingRow Rows[] = {
    FlagRow("fullscreen", [](Settings& s) -> bool& { return s.desktop.fullscreen; }),
    NumberRow("scale", Kind::Scale, [](Settings& s) -> int& { return s.desktop.scale; }),
    FlagRow("surround", [](Settings& s) -> bool& { return s.desktop.surround; }),
    NumberRow("music_volume", Kind::Volume, [](Settings& s) -> int& { return s.desktop.musicVolume; }),
    NumberRow("effects_volume", Kind::Volume, [](Settings& s) -> int& { return s.desktop.effectsVolume; }),
    FlagRow("mute", [](Settings& s) -> bool& { return s.desktop.muted; }),
    FlagRow("mute_in_background", [](Settings& s) -> bool& { return s.desktop.muteInBackground; }),
    FlagRow("mouse", [](Settings& s) -> bool& { return s.desktop.mouseSteering; }),
    FlagRow("lower_music_when_paused", [](Settings& s) -> bool& { return s.desktop.lowerMusicWhenPaused; }),
    TextRow("lang", Kind::Language, [](Settings& s) -> std::string& { return s.lang; }),
    FlagRow("keep_last_run", [](Settings& s) -> bool& { return s.keepLastRun; }),
    FlagRow("ghost", [](Settings& s) -> bool& { return s.ghost; }),
    FlagRow("ask_before_quit", [](Settings& s) -> bool& { return s.askBeforeQuit; }),
    FlagRow("options_hint", [](Settings& s) -> bool& { return s.optionsHint; }),
    TextRow("stages", Kind::SetName, [](Settings& s) -> std::string& { return s.stageSet; }),
    NumberRow("key_left", Kind::Key, [](Settings& s) -> int& { return s.keys.key[PlayLeft]; }),
    NumberRow("key_right", Kind::Key, [](Settings& s) -> int& { return s.keys.key[PlayRight]; }),
    NumberRow("key_up", Kind::Key, [](Settings& s) -> int& { return s.keys.key[PlayUp]; }),
    NumberRow("key_down", Kind::Key, [](Settings& s) -> int& { return s.keys.key[PlayDown]; }),
    NumberRow("key_a", Kind::Key, [](Settings& s) -> int& { return s.keys.key[PlayA]; }),
    NumberRow("key_b", Kind::Key, [](Settings& s) -> int& { return s.keys.key[PlayB]; }),
    NumberRow("key_self_destruct", Kind::Key,
              [](Settings& s) -> int& { return s.keys.key[PlaySelfDestruct]; }),
};

// ValuesOf spells this limit out in its message, so the two must change together.
constexpr int ScaleLimit = 8;
// Far more than every key takes; a larger file is not a settings file.
constexpr std::uintmax_t MaxFileBytes = 64 * 1024;

// Dropping the carriage return as well lets a file with CRLF line ends read like any other.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Takes digits alone, so a sign or an inner space is refused. Four characters at most keep n from
// overflowing: "0080" gives 80, "00080" is refused. `out` is written only on success, so a bad
// value leaves the setting as it was.
bool ParseWhole(std::string_view value, int low, int high, int& out) {
    if (value.empty() || value.size() > 4)
        return false;
    int n = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    if (n < low || n > high)
        return false;
    out = n;
    return true;
}

// Stores the row's value; false when the value is not one the key takes.
bool Store(const SettingRow& row, std::string_view value, Settings& s) {
    switch (row.kind) {
    case Kind::Flag:
        if (value == "true" || value == "yes" || value == "on" || value == "1")
            row.flag(s) = true;
        else if (value == "false" || value == "no" || value == "off" || value == "0")
            row.flag(s) = false;
        else
            return false;
        return true;
    case Kind::Volume:
        return ParseWhole(value, 0, VolumeMax, row.number(s));
    case Kind::Scale:
        // The two words share the number's field: 0 stands for auto and ScaleFit for fit. Shown
        // tests for a positive number first, so neither may be positive.
        if (value == "auto" || value == "fit") {
            row.number(s) = value == "fit" ? ScaleFit : 0;
            return true;
        }
        return ParseWhole(value, 1, ScaleLimit, row.number(s));
    case Kind::Language:
        if (value != "auto" && value != "ja" && value != "en")
            return false;
        row.text(s) = std::string(value);
        return true;
    case Kind::Key:
        // KeyOfName gives 0 for a name it does not take, so 0 can't serve as a key here.
        if (KeyOfName(value) == 0)
            return false;
        row.number(s) = KeyOfName(value);
        return true;
    case Kind::SetName:
        // A folder's name among the sets, never a path out of them.
        if (value.find('/') != std::string_view::npos || value == "." || value == "..")
            return false;
        row.text(s) = std::string(value);
        return true;
    }
    return false;
}

// Takes a copy because the accessors need a Settings they may change, while the callers hold const
// ones. MergeChanged feeds the result back to Store, so each text made here has to be one Store
// accepts for that kind.
std::string Shown(const SettingRow& row, Settings s) {
    switch (row.kind) {
    case Kind::Flag:
        return row.flag(s) ? "true" : "false";
    case Kind::Scale:
        return row.number(s) > 0 ? std::to_string(row.number(s)) : row.number(s) == ScaleFit ? "fit" : "auto";
    case Kind::Volume:
        return std::to_string(row.number(s));
    case Kind::Language:
        return row.text(s);
    case Kind::Key:
        return std::string(NameOfKey(row.number(s)));
    case Kind::SetName:
        return row.text(s);
    }
    return {};
}

// Completes the sentence "KEY takes ..., not ..." in ParseSettings. The ranges are written by hand
// and must follow the checks in Store.
const char* ValuesOf(Kind kind) {
    switch (kind) {
    case Kind::Flag:
        return "true or false";
    case Kind::Volume:
        return "a whole number from 0 to 100";
    case Kind::Scale:
        return "auto, fit or a whole number from 1 to 8";
    case Kind::Language:
        return "auto, ja or en";
    case Kind::Key:
        return "the name of a key a button may take (as Z, Left, Space or Keypad 0)";
    case Kind::SetName:
        return "the name of a stage set's folder, or nothing for the game's own stages";
    }
    return "";
}

} // namespace

// Testing the first character for a slash turns down null, empty and relative values alike. With
// "conf" and "/home/player" the second line decides and gives
// /home/player/.config/zembrak/settings.ini.
std::string SettingsPath(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome && xdgConfigHome[0] == '/')
        return std::string(xdgConfigHome) + "/zembrak/settings.ini";
    if (home && home[0] == '/')
        return std::string(home) + "/.config/zembrak/settings.ini";
    return {};
}

namespace {

// The key a line of the file sets and its value, or an empty key for a comment, a blank line or a
// section's name; false for a line that is none of these nor `key = value`.
bool SplitLine(std::string_view raw, std::string_view& key, std::string_view& value) {
    if (!raw.empty() && raw.back() == '\n')
        raw.remove_suffix(1);
    const std::string_view line = Trim(raw);
    key = {};
    value = {};
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[')
        return true;
    // The first equals sign splits the line, so a value may hold more of them: "stages = a=b"
    // gives the value "a=b".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    key = Trim(line.substr(0, equals));
    // A comment after a value is not cut off: "scale = 2 # big" gives "2 # big", which Store
    // refuses.
    value = Trim(line.substr(equals + 1));
    return true;
}

// The match is exact, case included. Null means an unknown key, or the empty key SplitLine gives
// for comments and blank lines.
const SettingRow* RowNamed(std::string_view key) {
    for (const SettingRow& row : Rows) {
        if (row.name == key)
            return &row;
    }
    return nullptr;
}

// The file's lines, each with its line feed (the last may have none).
std::vector<std::string_view> LinesOf(const std::string& text) {
    // The views point into `text`, which must outlive them and stay unchanged. No view is empty,
    // and a final line feed starts no further line: "a\nb\n" gives "a\n" and "b\n".
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.emplace_back(text.data() + at, next - at);
        at = next;
    }
    return lines;
}

} // namespace

bool ParseSettings(const std::string& text, Settings& settings, std::string& error) {
    // Each line stands alone: one the game cannot take is skipped, and never costs the others.
    int skipped = 0;
    int number = 0;
    for (std::string_view raw : LinesOf(text)) {
        // Counts comments and blank lines too, so the number in the message is the one an editor
        // shows.
        ++number;
        std::string_view key;
        std::string_view value;
        std::string fault;
        // A line without a matching row raises no fault. Lines are stored in order, so of two
        // valid lines for one key the later wins.
        if (!SplitLine(raw, key, value)) {
            fault = "line " + std::to_string(number) + " is not 'key = value'";
        } else if (const SettingRow* row = RowNamed(key); row != nullptr && !Store(*row, value, settings)) {
            fault = "line " + std::to_string(number) + ": " + std::string(key) + " takes " +
                    ValuesOf(row->kind) + ", not " + Excerpt(std::string(value));
        }
        // Just the first fault is kept; later ones are counted. Three skipped lines end the
        // message with "(and 2 lines more)".
        if (!fault.empty() && skipped++ == 0)
            error = fault;
    }
    if (skipped > 1)
        error += " (and " + std::to_string(skipped - 1) + (skipped == 2 ? " line more)" : " lines more)");
    return skipped == 0;
}

SettingsFile ReadSettings(const std::string& path, Settings& settings, std::string& error,
                          std::string* kept) {
    namespace fs = std::filesystem;
    // With an error code these calls report failure without throwing.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status))
        return SettingsFile::Missing;
    if (!fs::is_regular_file(status)) {
        error = path + " is not a file";
        return SettingsFile::Unusable;
    }
    if (fs::file_size(path, ec) > MaxFileBytes || ec) {
        error = path + " is too large to be a settings file";
        return SettingsFile::Unusable;
    }
    // Opened without waiting, should the file have become a FIFO since; an empty file is one without
    // settings, as a stream copy would have taken it for one it could not read.
    std::string why;
    std::size_t size = 0;
    const Descriptor file(OpenRegularFile(path.c_str(), MaxFileBytes, true, size, why));
    std::string text(MaxFileBytes, '\0');
    std::size_t done = 0;
    // A read may return less than asked for, so it goes on until the end of the file, an error or
    // a full buffer. A read broken off by a signal is tried again.
    while (file.get() >= 0 && done < text.size()) {
        const ssize_t got = read(file.get(), text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            why = std::strerror(errno);
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    // `size` is the length found on opening. If it was 120 and the file ends after 80 bytes, the
    // text is cut short and refused before any setting is touched.
    if (file.get() < 0 || done < size) {
        error = "cannot read " + path + ": " + (why.empty() ? "it shrank as it was read" : why);
        return SettingsFile::Unusable;
    }
    text.resize(done);
    const bool whole = ParseSettings(text, settings, why);
    // Handed over for a flawed file too, so that a later change can be made in its text with the
    // skipped lines kept.
    if (kept != nullptr)
        *kept = text;
    if (!whole) {
        error = path + ", " + why;
        return SettingsFile::Flawed;
    }
    return SettingsFile::Read;
}

std::string FormatSettings(const Settings& settings) {
    // SplitLine skips lines that start with #, so this heading reads back as a comment.
    std::string text = "# Zembrak's settings. The game writes this file when a setting changes in play\n"
                       "# (the options on F1, or F11, M, - and +); unknown keys are ignored.\n";
    for (const SettingRow& row : Rows)
        text += std::string(row.name) + " = " + Shown(row, settings) + "\n";
    return text;
}

std::string ChangeSettingsText(const std::string& text, const Settings& before, const Settings& after) {
    std::vector<std::string_view> lines = LinesOf(text);
    // Runs parallel to `lines`. An empty entry means the old line stays, which works because a
    // replacement is never empty: it holds at least the key and the equals sign.
    std::vector<std::string> changed(lines.size());
    std::string added;
    for (const SettingRow& row : Rows) {
        const std::string now = Shown(row, after);
        if (now == Shown(row, before))
            continue;
        // The reader takes a key's last line, so that is the one that changes.
        std::size_t last = lines.size();
        // Goes through to the end without stopping at the first match, and does not ask whether
        // the value found is valid. Rewriting the last line makes it the one that counts even if
        // it was skipped before.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string_view key;
            std::string_view value;
            if (SplitLine(lines[i], key, value) && key == row.name)
                last = i;
        }
        const std::string line = std::string(row.name) + " = " + now;
        if (last == lines.size()) {
            added += line + "\n";
        } else {
            const std::string_view old = lines[last];
            // The new line takes over the old one's ending: CRLF, a line feed, or none on an
            // unfinished last line.
            const bool crlf = old.size() >= 2 && old.substr(old.size() - 2) == "\r\n";
            changed[last] = line + (crlf ? "\r\n" : old.back() == '\n' ? "\n" : "");
        }
    }
    std::string result;
    result.reserve(text.size() + added.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        result += changed[i].empty() ? std::string(lines[i]) : changed[i];
    // Without this an added line would run into an unfinished last one, as in "mute = trueghost =
    // true".
    if (!added.empty() && !result.empty() && result.back() != '\n')
        result += '\n';
    return result + added;
}

bool WriteSettingsText(const std::string& path, const std::string& text, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error code is not looked at; what the caller hears of comes from the write below.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // As the recordings are: through a link to the file it leads to, and by an unnamed file beside it that
    // gets its name only once whole, so a kill at any moment leaves the old file and nothing else.
    return WriteFileSafely(path, text, error);
}

// Replaces the whole text, so the old file's comments and unknown keys are lost;
// ChangeSettingsText is the way to keep them.
bool WriteSettings(const std::string& path, const Settings& settings, std::string& error) {
    return WriteSettingsText(path, FormatSettings(settings), error);
}

// Say the file has scale 2 and the command line chose 4 for this run. If the player then mutes,
// `before` and `after` both show 4, so the result keeps 2 and takes over only the mute.
Settings MergeChanged(const Settings& saved, const Settings& before, const Settings& after) {
    Settings merged = saved;
    for (const SettingRow& row : Rows) {
        const std::string now = Shown(row, after);
        if (now != Shown(row, before))
            Store(row, now, merged);
    }
    return merged;
}
