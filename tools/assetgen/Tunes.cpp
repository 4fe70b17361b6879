// The game's tune files, each made from its notation source of the same name.
#include "assetgen/Tunes.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "assetgen/SoundfontSubset.h"
#include "assetgen/Tune.h"

namespace {

constexpr const char* TuneNames[] = {
    "sol_forest004", "sol_forest006", "sol_cave018",  "sol_cave022",    "sol_forest005", "sol_cave024",
    "sol_cave004",   "nm119",         "sol_piano001", "sol_fanfare001", "ending",
};

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (!f || std::fclose(f) != 0 || !ok) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace

bool WriteTunes(const std::string& tuneDir, const std::string& outDir, std::string& error) {
    std::vector<StruckNote> notes;
    for (const char* name : TuneNames) {
        const std::string source = tuneDir + "/" + name + ".txt";
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            error = "cannot read " + source;
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        Tune tune;
        if (!ParseTune(text.str(), std::string(name) + ".txt", tune, error)) {
            return false;
        }
        const std::vector<unsigned char> bytes = EncodeMidi(tune);
        if (!WriteFile(outDir + "/" + name + ".mid", bytes, error)) {
            return false;
        }
        if (!CollectStruckNotes(bytes, notes)) {
            error = std::string("cannot read back the notes of ") + name + ".mid";
            return false;
        }
    }
    // The tunes' own soundfont: a few megabytes the game holds in memory instead of the whole General MIDI
    // set, sounding every note exactly as the set does.
    std::vector<unsigned char> soundfont;
    return CutSoundfont(GeneralMidiSoundfont, notes, soundfont, error) &&
           WriteFile(outDir + "/" + TuneSoundfontName, soundfont, error);
}
