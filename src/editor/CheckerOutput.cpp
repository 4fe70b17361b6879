// Keeping the checker's verdict lines, and dropping the rest as it comes.
#include "editor/CheckerOutput.h"

#include <cstring>

namespace {

// A seed's line, or a line telling why there is none: what ReadCheckerReport reads.
bool Matters(const std::string& line) {
    return line.find("seed ") != std::string::npos || line.find("could not play") != std::string::npos ||
           line.find("cannot") != std::string::npos;
}

} // namespace

void CheckerOutput::Take(const char* bytes, std::size_t size) {
    taken_ += size;
    while (size > 0) {
        const void* feed = std::memchr(bytes, '\n', size);
        const std::size_t piece = feed ? static_cast<const char*>(feed) - bytes : size;
        if (!cut_) {
            const std::size_t room = LongestLine - line_.size();
            line_.append(bytes, piece < room ? piece : room);
            cut_ = piece >= room && line_.size() == LongestLine;
        }
        if (feed == nullptr) {
            return;
        }
        EndLine();
        bytes += piece + 1;
        size -= piece + 1;
    }
}

void CheckerOutput::EndLine() {
    if (Matters(line_)) {
        lines_.push_back(line_);
        if (lines_.size() > LinesKept) {
            lines_.pop_front();
        }
    }
    line_.clear();
    cut_ = false;
}

std::string CheckerOutput::Report() const {
    std::string report;
    for (const std::string& line : lines_) {
        report += line + "\n";
    }
    return report + line_;
}
