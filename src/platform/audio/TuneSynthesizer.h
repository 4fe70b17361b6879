// The synthesizer holding only the samples of one tune, cut at its cue from the tunes' own soundfont.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Synthesizer.h"
#include "platform/soundfont/SoundfontCut.h"

// The tunes' own soundfont open for cutting; null, with one line naming it, when it is missing or not a
// plain 16-bit SoundFont 2 file.
std::unique_ptr<SoundfontSource> OpenTuneSoundfont();

// Replaces the soundfont `synthesizer` holds with the samples the notes of the MIDI file `midi` reach in
// `source`, read from the file now (none at all when they reach no sample); notes `source` cannot sound are
// taken, with the rest, from the whole General MIDI set where it sounds more of them. The synthesizer must be
// silent and hold no tune. A tune whose notes cannot be followed, or that would hold more than
// MaxTuneSampleBytes, gets no samples and a line on stderr naming `name`. False, with a line on stderr and no
// soundfont left, when FluidSynth refuses the cut.
bool LoadTuneCut(const SoundfontSource& source, const std::vector<unsigned char>& midi,
                 const std::string& name, Synthesizer& synthesizer);

// The game's own tunes hold 4.8 MB of samples at most, and a player's tune on the whole General MIDI set a
// few instruments more; one reaching every instrument of that set would hold all of its 141 MB.
constexpr std::uint64_t MaxTuneSampleBytes = 24u << 20;

// Loads, before any cue, a stand-in cut of `source` a little larger than any of the game's tunes needs, for
// the first cue to replace. That cue otherwise takes several times as long as later ones: its samples land
// on pages the kernel has never written for this process, and FluidSynth's loading code is not yet in
// memory. The first tune's samples take the memory the stand-in leaves, which needs every thread to
// allocate from one arena (see PrepareTuneLoading). The synthesizer must hold no soundfont; on failure it
// holds none afterwards.
void WarmTuneLoading(const SoundfontSource& source, Synthesizer& synthesizer);
