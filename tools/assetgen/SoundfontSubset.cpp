// Writing the cut of the General MIDI soundfont out whole, as the game's data keeps it.
#include "assetgen/SoundfontSubset.h"

#include "platform/soundfont/SoundfontCut.h"

bool CutSoundfont(const std::string& sourcePath, const std::vector<StruckNote>& notes,
                  std::vector<unsigned char>& out, std::string& error) {
    SoundfontSource source;
    SoundfontCut cut;
    if (!OpenSoundfontSource(sourcePath, source, error) || !PlanSoundfontCut(source, notes, cut, error)) {
        error = sourcePath + ": " + error;
        return false;
    }
    out.resize(cut.Size());
    if (!ReadSoundfontCut(source, cut, 0, out.data(), out.size())) {
        error = "cannot read the samples of " + sourcePath;
        return false;
    }
    return true;
}
