// The game's tune files, each made from its notation source of the same name.
#include "assetgen/Tunes.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "assetgen/Tune.h"

namespace {

constexpr const char* TuneNames[] = {
    "sol_forest004", "sol_forest006", "sol_cave018", "sol_cave022",  "sol_forest005",
    "sol_cave024",   "sol_cave004",   "nm119",       "sol_piano001", "sol_fanfare001",
};

} // namespace

bool WriteTunes(const std::string& tuneDir, const std::string& outDir, std::string& error) {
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
        const std::string path = outDir + "/" + name + ".mid";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (!f || std::fclose(f) != 0 || !ok) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}
