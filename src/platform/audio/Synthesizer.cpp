// The FluidSynth synthesizer that renders the tunes, with the game's settings.
#include "platform/audio/Synthesizer.h"

#include "platform/audio/AudioCore.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void LogToStderr(int /*level*/, const char* message, void* /*data*/) {
    std::fprintf(stderr, "zembrak: synthesizer: %s\n", message);
}

void IgnoreLog(int, const char*, void*) {}

// FluidSynth chats about every setting and file at the lower levels; only its errors are worth a line.
void RouteSynthesizerLog() {
    fluid_set_log_function(FLUID_PANIC, &LogToStderr, nullptr);
    fluid_set_log_function(FLUID_ERR, &LogToStderr, nullptr);
    fluid_set_log_function(FLUID_WARN, &IgnoreLog, nullptr);
    fluid_set_log_function(FLUID_INFO, &IgnoreLog, nullptr);
    fluid_set_log_function(FLUID_DBG, &IgnoreLog, nullptr);
}

void KeepFirstError(int /*level*/, const char* message, void* data) {
    auto& first = *static_cast<std::string*>(data);
    if (first.empty()) {
        first = message;
    }
}

} // namespace

std::vector<std::string> WholeSoundfontPaths(fluid_settings_t* settings) {
    std::vector<std::string> paths;
    char* configured = nullptr;
    if (fluid_settings_dupstr(settings, "synth.default-soundfont", &configured) == FLUID_OK && configured) {
        paths.emplace_back(configured);
        fluid_free(configured);
    }
    for (const char* path :
         {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
          "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3"}) {
        paths.emplace_back(path);
    }
    return paths;
}

bool LoadSoundfont(fluid_synth_t* synth, const char* name, std::string& error) {
    // FluidSynth's log is process-wide, and only this thread loads while the game runs.
    error.clear();
    fluid_set_log_function(FLUID_ERR, &KeepFirstError, &error);
    const bool loaded = fluid_synth_sfload(synth, name, 1) != FLUID_FAILED;
    fluid_set_log_function(FLUID_ERR, &LogToStderr, nullptr);
    return loaded;
}

namespace {

// The synthesizer itself on the settings made; false, with a line on stderr and the synthesizer destroyed,
// when FluidSynth cannot make one.
bool MakeSynth(Synthesizer& synthesizer) {
    synthesizer.synth = synthesizer.settings ? new_fluid_synth(synthesizer.settings) : nullptr;
    if (synthesizer.synth) {
        // Linear interpolation roughly halves the cost of a voice against the default fourth order, which
        // keeps a busy tune well inside the audio block's time; the difference is hard to hear in game music.
        fluid_synth_set_interp_method(synthesizer.synth, -1, FLUID_INTERP_LINEAR);
        return true;
    }
    std::fprintf(stderr, "zembrak: the synthesizer could not be created; the music stays silent\n");
    DestroySynthesizer(synthesizer);
    return false;
}

} // namespace

bool NewSynthesizer(Synthesizer& synthesizer) {
    RouteSynthesizerLog();
    synthesizer.settings = new_fluid_settings();
    if (synthesizer.settings) {
        fluid_settings_setnum(synthesizer.settings, "synth.sample-rate", MixRate);
        // Pinning a 140 MB soundfont in memory buys nothing for a game and may fail under ulimits.
        fluid_settings_setint(synthesizer.settings, "synth.lock-memory", 0);
        // The densest stage tune peaks at about 110 voices; capping there bounds the mixer's worst case.
        fluid_settings_setint(synthesizer.settings, "synth.polyphony", 128);
        // FluidSynth's default gain (0.2) left the tunes some 15 dB under the menu cues; this sets them a few
        // dB under, and the mixer's limiter keeps the busiest moments clear of clipping.
        fluid_settings_setnum(synthesizer.settings, "synth.gain", 0.5);
    }
    return MakeSynth(synthesizer);
}

bool RemakeWithWholeSoundfont(Synthesizer& synthesizer) {
    if (synthesizer.synth) {
        delete_fluid_synth(synthesizer.synth);
    }
    synthesizer.synth = nullptr;
    synthesizer.readsCuts = false;
    return MakeSynth(synthesizer) && LoadWholeSoundfont(synthesizer);
}

bool LoadWholeSoundfont(Synthesizer& synthesizer) {
    synthesizer.wholeSoundfont = true;
    for (const std::string& path : WholeSoundfontPaths(synthesizer.settings)) {
        std::error_code code;
        if (std::filesystem::is_regular_file(path, code) &&
            fluid_synth_sfload(synthesizer.synth, path.c_str(), 1) != FLUID_FAILED) {
            return true;
        }
    }
    std::fprintf(stderr, "zembrak: no General MIDI soundfont could be loaded; the music stays silent\n");
    DestroySynthesizer(synthesizer);
    return false;
}

void DestroySynthesizer(Synthesizer& synthesizer) {
    // The first synthesizer that loaded a whole soundfont outlives its platform: it holds FluidSynth's cache
    // of the soundfont's samples, so a platform started again in the same process (the tools and the tests
    // run the game many times) loads the soundfont in a tenth of the time. It never renders again. One
    // tune's cut is quick to load again, and its samples must leave memory with it.
    static Synthesizer sampleCacheHolder;
    if (!sampleCacheHolder.synth && synthesizer.wholeSoundfont &&
        fluid_synth_sfcount(synthesizer.synth) > 0) {
        fluid_synth_all_sounds_off(synthesizer.synth, -1);
        sampleCacheHolder = synthesizer;
        synthesizer = {};
        return;
    }
    if (synthesizer.synth) {
        delete_fluid_synth(synthesizer.synth);
    }
    if (synthesizer.settings) {
        delete_fluid_settings(synthesizer.settings);
    }
    synthesizer = {};
}
