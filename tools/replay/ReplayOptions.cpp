// Command-line parsing of zembrak-replay.
#include "replay/ReplayOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

namespace {

template <typename Number> bool ParseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

} // namespace

bool ParseReplayArgs(int argc, const char* const* argv, ReplayOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        static constexpr std::string_view Known[] = {"--root", "--seed", "--frames", "--input",
                                                     "--dump", "--shot", "--audio"};
        if (std::find(std::begin(Known), std::end(Known), name) == std::end(Known)) {
            error = "unknown option " + std::string(name);
            return false;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + std::string(name);
            return false;
        }
        const std::string_view value = argv[++i];
        const std::string bad = "bad value '" + std::string(value) + "' for " + std::string(name);
        if (name == "--root") {
            options.root = value;
        } else if (name == "--seed") {
            if (!ParseNumber(value, options.seed)) {
                error = bad + ": expected a number from 0 to 4294967295";
                return false;
            }
            options.seedGiven = true;
        } else if (name == "--frames") {
            if (!ParseNumber(value, options.frames) || options.frames < 0) {
                error = bad + ": expected a frame count of 0 or more";
                return false;
            }
        } else if (name == "--input") {
            options.inputPath = value;
        } else if (name == "--dump") {
            options.dumpPath = value;
        } else if (name == "--shot") {
            const std::size_t colon = value.find(':');
            ShotRequest shot;
            if (colon == std::string_view::npos || !ParseNumber(value.substr(0, colon), shot.frame) ||
                shot.frame < 0 || colon + 1 == value.size()) {
                error = bad + ": expected FRAME:FILE.png";
                return false;
            }
            shot.path = value.substr(colon + 1);
            options.shots.push_back(shot);
        } else {
            options.audioPath = value;
        }
    }
    return true;
}
