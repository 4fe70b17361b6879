// FluidSynth opened on its first call rather than at exec: the library and the thirty it pulls in cost the
// start-up some ten milliseconds, and the first call comes on the soundfont's loader thread, off the way
// to the first frame. Each FluidSynth function the game calls is defined here and forwards to the library's.
#include <fluidsynth.h>

#include <dlfcn.h>

#include <cstdio>
#include <type_traits>

// FluidSynth renders every block inside an OpenMP parallel region, even asked for one core. For a team of
// one, libgomp allocates the team on entering and frees it on leaving: on the audio thread, four times a
// device block, through the heap's lock. A team of one runs the region's body once on the calling thread,
// which is all this does. OpenMP's constructs inside it (single, task, barrier, critical) then act as
// outside any region, which for a lone thread is the same; FluidSynth's check of a soundfont's samples,
// which asks for a team as large as the machine, so runs on the thread that loads it, as the cue wants.
// Exported from the executable (see its CMakeLists), the dynamic linker binds FluidSynth's calls here ahead
// of libgomp; nothing else in the game uses OpenMP.
extern "C" void GOMP_parallel(void (*body)(void*), void* data, unsigned /*threads*/, unsigned /*flags*/) {
    body(data);
}

namespace {

// The soname the game was built against; dlopen follows the same search as the dynamic linker.
constexpr const char* LibraryName = "libfluidsynth.so.3";

void* OpenLibrary() {
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "zembrak: the synthesizer library could not be opened (%s)\n", dlerror());
    }
    return library;
}

void* Symbol(const char* name) {
    static void* const library = OpenLibrary();
    return library != nullptr ? dlsym(library, name) : nullptr;
}

// Calls the library's function of the same name as `Declared`. Without the library every call answers as
// FluidSynth answers a failure, so the callers' own paths for a synthesizer that cannot be made apply.
template <auto Declared, typename... Args> auto Forward(const char* name, Args... args) {
    using Function = decltype(Declared);
    using Result = std::invoke_result_t<Function, Args...>;
    static const auto real = reinterpret_cast<Function>(Symbol(name));
    if (real != nullptr) {
        return real(args...);
    }
    if constexpr (std::is_pointer_v<Result>) {
        return static_cast<Result>(nullptr);
    } else if constexpr (!std::is_void_v<Result>) {
        return static_cast<Result>(FLUID_FAILED);
    }
}

} // namespace

#define FORWARD(name, ...) return Forward<&name>(#name __VA_OPT__(, ) __VA_ARGS__)

extern "C" {

fluid_log_function_t fluid_set_log_function(int level, fluid_log_function_t fun, void* data) {
    FORWARD(fluid_set_log_function, level, fun, data);
}
void fluid_free(void* ptr) {
    FORWARD(fluid_free, ptr);
}

fluid_settings_t* new_fluid_settings(void) {
    FORWARD(new_fluid_settings);
}
void delete_fluid_settings(fluid_settings_t* settings) {
    FORWARD(delete_fluid_settings, settings);
}
int fluid_settings_setint(fluid_settings_t* settings, const char* name, int val) {
    FORWARD(fluid_settings_setint, settings, name, val);
}
int fluid_settings_setnum(fluid_settings_t* settings, const char* name, double val) {
    FORWARD(fluid_settings_setnum, settings, name, val);
}
int fluid_settings_dupstr(fluid_settings_t* settings, const char* name, char** str) {
    FORWARD(fluid_settings_dupstr, settings, name, str);
}

fluid_synth_t* new_fluid_synth(fluid_settings_t* settings) {
    FORWARD(new_fluid_synth, settings);
}
void delete_fluid_synth(fluid_synth_t* synth) {
    FORWARD(delete_fluid_synth, synth);
}
int fluid_synth_sfload(fluid_synth_t* synth, const char* filename, int reset_presets) {
    FORWARD(fluid_synth_sfload, synth, filename, reset_presets);
}
int fluid_synth_sfcount(fluid_synth_t* synth) {
    FORWARD(fluid_synth_sfcount, synth);
}
int fluid_synth_sfunload(fluid_synth_t* synth, int id, int reset_presets) {
    FORWARD(fluid_synth_sfunload, synth, id, reset_presets);
}
fluid_sfont_t* fluid_synth_get_sfont(fluid_synth_t* synth, unsigned int num) {
    FORWARD(fluid_synth_get_sfont, synth, num);
}
int fluid_sfont_get_id(fluid_sfont_t* sfont) {
    FORWARD(fluid_sfont_get_id, sfont);
}
fluid_sfloader_t* new_fluid_defsfloader(fluid_settings_t* settings) {
    FORWARD(new_fluid_defsfloader, settings);
}
int fluid_sfloader_set_callbacks(fluid_sfloader_t* loader, fluid_sfloader_callback_open_t open,
                                 fluid_sfloader_callback_read_t read, fluid_sfloader_callback_seek_t seek,
                                 fluid_sfloader_callback_tell_t tell, fluid_sfloader_callback_close_t close) {
    FORWARD(fluid_sfloader_set_callbacks, loader, open, read, seek, tell, close);
}
void fluid_synth_add_sfloader(fluid_synth_t* synth, fluid_sfloader_t* loader) {
    FORWARD(fluid_synth_add_sfloader, synth, loader);
}
int fluid_synth_set_interp_method(fluid_synth_t* synth, int chan, int interp_method) {
    FORWARD(fluid_synth_set_interp_method, synth, chan, interp_method);
}
int fluid_synth_count_midi_channels(fluid_synth_t* synth) {
    FORWARD(fluid_synth_count_midi_channels, synth);
}
int fluid_synth_cc(fluid_synth_t* synth, int chan, int ctrl, int val) {
    FORWARD(fluid_synth_cc, synth, chan, ctrl, val);
}
int fluid_synth_noteon(fluid_synth_t* synth, int chan, int key, int vel) {
    FORWARD(fluid_synth_noteon, synth, chan, key, vel);
}
int fluid_synth_noteoff(fluid_synth_t* synth, int chan, int key) {
    FORWARD(fluid_synth_noteoff, synth, chan, key);
}
int fluid_synth_key_pressure(fluid_synth_t* synth, int chan, int key, int val) {
    FORWARD(fluid_synth_key_pressure, synth, chan, key, val);
}
int fluid_synth_program_change(fluid_synth_t* synth, int chan, int program) {
    FORWARD(fluid_synth_program_change, synth, chan, program);
}
int fluid_synth_channel_pressure(fluid_synth_t* synth, int chan, int val) {
    FORWARD(fluid_synth_channel_pressure, synth, chan, val);
}
int fluid_synth_pitch_bend(fluid_synth_t* synth, int chan, int val) {
    FORWARD(fluid_synth_pitch_bend, synth, chan, val);
}
int fluid_synth_sysex(fluid_synth_t* synth, const char* data, int len, char* response, int* response_len,
                      int* handled, int dryrun) {
    FORWARD(fluid_synth_sysex, synth, data, len, response, response_len, handled, dryrun);
}
int fluid_synth_get_active_voice_count(fluid_synth_t* synth) {
    FORWARD(fluid_synth_get_active_voice_count, synth);
}
int fluid_synth_all_notes_off(fluid_synth_t* synth, int chan) {
    FORWARD(fluid_synth_all_notes_off, synth, chan);
}
int fluid_synth_all_sounds_off(fluid_synth_t* synth, int chan) {
    FORWARD(fluid_synth_all_sounds_off, synth, chan);
}
int fluid_synth_system_reset(fluid_synth_t* synth) {
    FORWARD(fluid_synth_system_reset, synth);
}
int fluid_synth_write_float(fluid_synth_t* synth, int len, void* lout, int loff, int lincr, void* rout,
                            int roff, int rincr) {
    FORWARD(fluid_synth_write_float, synth, len, lout, loff, lincr, rout, roff, rincr);
}

fluid_player_t* new_fluid_player(fluid_synth_t* synth) {
    FORWARD(new_fluid_player, synth);
}
void delete_fluid_player(fluid_player_t* player) {
    FORWARD(delete_fluid_player, player);
}
int fluid_player_add(fluid_player_t* player, const char* midifile) {
    FORWARD(fluid_player_add, player, midifile);
}
int fluid_player_add_mem(fluid_player_t* player, const void* buffer, size_t len) {
    FORWARD(fluid_player_add_mem, player, buffer, len);
}
int fluid_player_play(fluid_player_t* player) {
    FORWARD(fluid_player_play, player);
}
int fluid_player_stop(fluid_player_t* player) {
    FORWARD(fluid_player_stop, player);
}
int fluid_player_set_loop(fluid_player_t* player, int loop) {
    FORWARD(fluid_player_set_loop, player, loop);
}
int fluid_player_set_playback_callback(fluid_player_t* player, handle_midi_event_func_t handler,
                                       void* handler_data) {
    FORWARD(fluid_player_set_playback_callback, player, handler, handler_data);
}
int fluid_player_set_tick_callback(fluid_player_t* player, handle_midi_tick_func_t handler,
                                   void* handler_data) {
    FORWARD(fluid_player_set_tick_callback, player, handler, handler_data);
}
int fluid_player_set_tempo(fluid_player_t* player, int tempo_type, double tempo) {
    FORWARD(fluid_player_set_tempo, player, tempo_type, tempo);
}

} // extern "C"
