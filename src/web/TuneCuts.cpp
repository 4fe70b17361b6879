// zembrak-tune-cuts: writes, for each tune, the cut of the tunes' soundfont the desktop's synthesizer loads
// at its cue (the zones its notes reach, sample for sample), as a file the page fetches when the tune starts.
// Usage: zembrak-tune-cuts SOUNDFONT OUT_DIR TUNE.mid...   (OUT_DIR/NAME.sf2 for each TUNE NAME.mid)
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/MidiCheck.h"
#include "platform/soundfont/SoundfontCut.h"
#include "platform/soundfont/StruckNotes.h"

namespace {

std::string CutPath(const std::string& folder, const std::string& tune) {
    std::string name = tune.substr(tune.find_last_of('/') + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mid") == 0)
        name.resize(name.size() - 4);
    return folder + "/" + name + ".sf2";
}

// The cut of `source` for the tune at `path`, written to `out`; false with the reason in `error`.
bool WriteCut(const SoundfontSource& source, const std::string& path, const std::string& out,
              std::uint64_t& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        error = "cannot be read";
        return false;
    }
    // The notes of the file as the player is handed it, as the desktop cuts for it.
    PreparedTune tune;
    std::vector<StruckNote> notes;
    if (!PrepareTune(file, tune, error))
        return false;
    if (!CollectStruckNotes(tune.bytes, notes)) {
        error = "its notes cannot be followed";
        return false;
    }
    // Notes the soundfont cannot sound would send the desktop to the whole General MIDI set, which the
    // page does not have: it would play the tune otherwise.
    std::size_t silent = 0;
    if (!CountSilentNotes(source, notes, silent, error))
        return false;
    if (silent != 0) {
        error = std::to_string(silent) + " of its notes sound no sample of the soundfont";
        return false;
    }
    SoundfontCut cut;
    if (!PlanSoundfontCut(source, notes, cut, error))
        return false;
    std::vector<unsigned char> cutBytes(cut.Size());
    if (!ReadSoundfontCut(source, cut, 0, cutBytes.data(), cutBytes.size())) {
        error = "the soundfont's samples cannot be read";
        return false;
    }
    std::ofstream to(out, std::ios::binary | std::ios::trunc);
    to.write(reinterpret_cast<const char*>(cutBytes.data()), static_cast<std::streamsize>(cutBytes.size()));
    to.close();
    if (!to) {
        error = out + " cannot be written";
        return false;
    }
    bytes = cutBytes.size();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: zembrak-tune-cuts SOUNDFONT OUT_DIR TUNE.mid...\n", stderr);
        return 2;
    }
    SoundfontSource source;
    std::string error;
    if (!OpenSoundfontSource(argv[1], source, error)) {
        std::fprintf(stderr, "zembrak-tune-cuts: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const std::string out = CutPath(argv[2], argv[i]);
        std::uint64_t bytes = 0;
        if (!WriteCut(source, argv[i], out, bytes, error)) {
            std::fprintf(stderr, "zembrak-tune-cuts: %s: %s\n", argv[i], error.c_str());
            std::remove(out.c_str());
            return 1;
        }
        std::printf("%s: %llu bytes\n", out.c_str(), static_cast<unsigned long long>(bytes));
    }
    return 0;
}
