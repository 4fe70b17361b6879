// One tune's samples in memory at a time: FluidSynth loads a cut of the tunes' soundfont through file
// callbacks that read the cut's records from memory and its samples straight from the soundfont file.
#include "platform/audio/TuneSynthesizer.h"

#include "platform/DataFiles.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace {

constexpr const char* TuneSoundfontPath = "./data/tunes.sf2";

struct CutFile {
    const SoundfontSource* source = nullptr;
    const SoundfontCut* cut = nullptr;
};

struct OpenCut {
    CutFile file;
    std::uint64_t at = 0;
};

// The cuts being loaded, by the name FluidSynth opens them by. The name also keys FluidSynth's sample
// cache, so each load gets a name never used before and never shares another cut's samples.
std::mutex cutFilesMutex;
std::map<std::string, CutFile> cutFiles;
unsigned cutsMade = 0;

void* OpenCutFile(const char* name) {
    std::lock_guard lock(cutFilesMutex);
    const auto found = cutFiles.find(name);
    return found == cutFiles.end() ? nullptr : new OpenCut{found->second, 0};
}

// FluidSynth reads all the samples at once into memory it has just allocated, which the read would
// fault in a page at a time: costly where each fault is a trip to a hypervisor. Asked for whole, in huge
// pages where the system grants them, the memory comes in a few steps. Where the system knows neither
// request, the pages come one by one as ever.
void PrepareSampleMemory(void* buffer, std::uint64_t count) {
    constexpr std::uint64_t Worthwhile = 1u << 20;
    constexpr std::uint64_t HugePage = 2u << 20;
    if (count < Worthwhile) {
        return;
    }
#if defined(MADV_HUGEPAGE) && defined(MADV_POPULATE_WRITE)
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer);
    const std::uintptr_t end = begin + count;
    const std::uintptr_t hugeBegin = (begin + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t hugeEnd = end & ~(HugePage - 1);
    if (hugeEnd > hugeBegin) {
        madvise(reinterpret_cast<void*>(hugeBegin), hugeEnd - hugeBegin, MADV_HUGEPAGE);
    }
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t pagesBegin = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t pagesEnd = end & ~(page - 1);
    if (pagesEnd > pagesBegin) {
        madvise(reinterpret_cast<void*>(pagesBegin), pagesEnd - pagesBegin, MADV_POPULATE_WRITE);
    }
#else
    (void)buffer;
    (void)HugePage;
#endif
}

int ReadCutFile(void* buffer, fluid_long_long_t count, void* handle) {
    auto& file = *static_cast<OpenCut*>(handle);
    PrepareSampleMemory(buffer, static_cast<std::uint64_t>(std::max<fluid_long_long_t>(count, 0)));
    if (count < 0 ||
        !ReadSoundfontCut(*file.file.source, *file.file.cut, file.at, static_cast<unsigned char*>(buffer),
                          static_cast<std::uint64_t>(count))) {
        return FLUID_FAILED;
    }
    file.at += static_cast<std::uint64_t>(count);
    return FLUID_OK;
}

int SeekCutFile(void* handle, fluid_long_long_t offset, int origin) {
    auto& file = *static_cast<OpenCut*>(handle);
    const auto size = static_cast<fluid_long_long_t>(file.file.cut->Size());
    const fluid_long_long_t from = origin == SEEK_SET   ? 0
                                   : origin == SEEK_CUR ? static_cast<fluid_long_long_t>(file.at)
                                   : origin == SEEK_END ? size
                                                        : -1;
    if (from < 0 || offset < -from || offset > size - from) {
        return FLUID_FAILED;
    }
    file.at = static_cast<std::uint64_t>(from + offset);
    return FLUID_OK;
}

fluid_long_long_t TellCutFile(void* handle) {
    return static_cast<fluid_long_long_t>(static_cast<OpenCut*>(handle)->at);
}

int CloseCutFile(void* handle) {
    delete static_cast<OpenCut*>(handle);
    return FLUID_OK;
}

// Loads `cut` under a name never used before; false with FluidSynth's complaint.
bool LoadCut(const SoundfontSource& source, const SoundfontCut& cut, Synthesizer& synthesizer,
             std::string& error) {
    if (!synthesizer.readsCuts) {
        fluid_sfloader_t* loader = new_fluid_defsfloader(synthesizer.settings);
        if (!loader) {
            error = "no soundfont loader";
            return false;
        }
        fluid_sfloader_set_callbacks(loader, &OpenCutFile, &ReadCutFile, &SeekCutFile, &TellCutFile,
                                     &CloseCutFile);
        fluid_synth_add_sfloader(synthesizer.synth, loader);
        synthesizer.readsCuts = true;
    }
    std::string name;
    {
        std::lock_guard lock(cutFilesMutex);
        name = "zembrak tune cut " + std::to_string(++cutsMade);
        cutFiles[name] = CutFile{&source, &cut};
    }
    const bool loaded = LoadSoundfont(synthesizer.synth, name.c_str(), error);
    std::lock_guard lock(cutFilesMutex);
    cutFiles.erase(name);
    return loaded;
}

// A player's own tune may strike notes the game's cut leaves out, made as it is for the game's tunes alone.
// The whole General MIDI set then serves the tune, cut the same way, so it still holds only its own samples.
// Null when the cut sounds every note, or no whole set (in the plain 16-bit form) does better.
std::unique_ptr<SoundfontSource> WholeSetFor(const SoundfontSource& gameCut,
                                             const std::vector<StruckNote>& notes,
                                             fluid_settings_t* settings) {
    std::size_t silentOnCut = 0;
    std::string error;
    if (!CountSilentNotes(gameCut, notes, silentOnCut, error) || silentOnCut == 0) {
        return nullptr;
    }
    for (const std::string& path : WholeSoundfontPaths(settings)) {
        auto whole = std::make_unique<SoundfontSource>();
        if (!OpenSoundfontSource(path, *whole, error)) {
            continue;
        }
        std::size_t silentOnWhole = 0;
        const bool better =
            CountSilentNotes(*whole, notes, silentOnWhole, error) && silentOnWhole < silentOnCut;
        return better ? std::move(whole) : nullptr;
    }
    return nullptr;
}

// Unloading a soundfont no voice sounds frees its samples at once.
void UnloadSoundfonts(Synthesizer& synthesizer) {
    while (fluid_synth_sfcount(synthesizer.synth) > 0) {
        fluid_synth_sfunload(synthesizer.synth,
                             fluid_sfont_get_id(fluid_synth_get_sfont(synthesizer.synth, 0)), 1);
    }
}

} // namespace

std::unique_ptr<SoundfontSource> OpenTuneSoundfont() {
    // The game's own cut of the General MIDI set: every zone its tunes reach, a sixth of the whole set, of
    // which each tune holds a fifth or less. A fault in it costs one line naming it, and the whole set,
    // which stays the fallback. Judged here rather than by FluidSynth, whose other loaders would add
    // lines of their own about a broken file.
    const char* path = DataFilePath(TuneSoundfontPath);
    std::error_code code;
    if (!std::filesystem::exists(path, code)) {
        std::fprintf(stderr, "zembrak: no soundfont file %s; the tunes play on the whole General MIDI set\n",
                     path);
        return nullptr;
    }
    auto source = std::make_unique<SoundfontSource>();
    std::string error;
    if (OpenSoundfontSource(path, *source, error)) {
        return source;
    }
    std::fprintf(stderr,
                 "zembrak: cannot load the soundfont %s (%s); the tunes play on the whole General MIDI set\n",
                 path, error.c_str());
    return nullptr;
}

bool LoadTuneCut(const SoundfontSource& source, const std::vector<unsigned char>& midi,
                 const std::string& name, Synthesizer& synthesizer) {
    // The last tune's samples go first, so that only one tune's are ever held.
    UnloadSoundfonts(synthesizer);
    std::vector<StruckNote> notes;
    if (!CollectStruckNotes(midi, notes)) {
        // The player has read the tune, so only a file the notes' reader cannot follow gets here. The fault
        // is the tune's: it stays silent, and the soundfont serves the next tune as before, where loading
        // the whole set instead would stall the cue and hold ten times the memory for one odd file.
        std::fprintf(stderr, "zembrak: cannot tell which instruments the tune %s plays; it stays silent\n",
                     name.c_str());
        return true;
    }
    const std::unique_ptr<SoundfontSource> whole = WholeSetFor(source, notes, synthesizer.settings);
    SoundfontCut cut;
    std::string error;
    const SoundfontSource& from = whole ? *whole : source;
    const bool planned = PlanSoundfontCut(from, notes, cut, error);
    if (planned && cut.sampleBytes > MaxTuneSampleBytes) {
        // Its samples are never read: the tune is silent, and the soundfont serves the next one as before.
        std::fprintf(
            stderr,
            "zembrak: the tune %s needs %llu MB of instrument samples, more than the %llu MB a tune may "
            "hold; it stays silent\n",
            name.c_str(), static_cast<unsigned long long>(cut.sampleBytes >> 20),
            static_cast<unsigned long long>(MaxTuneSampleBytes >> 20));
        return true;
    }
    if (planned && (cut.samples.empty() || LoadCut(from, cut, synthesizer, error))) {
        return true;
    }
    std::fprintf(stderr,
                 "zembrak: cannot load the soundfont %s (%s); the tunes play on the whole General MIDI set\n",
                 DataFilePath(TuneSoundfontPath), error.empty() ? "unreadable" : error.c_str());
    return false;
}

void WarmTuneLoading(const SoundfontSource& source, Synthesizer& synthesizer) {
    // The game's tunes hold 4.8 MiB of samples at most; a player's larger tune pays the first cue's price.
    // The stand-in stays well under the 8 MiB above which malloc would map its memory apart and hand it
    // back at the free, leaving nothing on the heap.
    constexpr std::uint64_t WantedBytes = 5u << 20;
    constexpr std::uint64_t MostBytes = 6u << 20;
    constexpr int Velocity = 100;
    // Whole presets, every key, taken in turn while they fit.
    std::vector<StruckNote> notes;
    SoundfontCut cut;
    std::string error;
    for (const int bank : {0, 128}) {
        for (int program = 0; program < 128 && cut.sampleBytes < WantedBytes; ++program) {
            std::vector<StruckNote> tried = notes;
            for (int key = 0; key < 128; ++key) {
                tried.push_back({bank, program, key, Velocity});
            }
            SoundfontCut plan;
            if (!PlanSoundfontCut(source, tried, plan, error)) {
                return;
            }
            if (plan.sampleBytes <= MostBytes) {
                notes = std::move(tried);
                cut = std::move(plan);
            }
        }
    }
    if (!cut.samples.empty() && !LoadCut(source, cut, synthesizer, error)) {
        UnloadSoundfonts(synthesizer);
    }
}
