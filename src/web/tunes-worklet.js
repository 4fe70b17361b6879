// The page's tune player, on the audio thread: FluidSynth (js-synthesizer's, loaded into this worklet
// before this file) with the desktop's settings, playing one tune at a time on the soundfont cut made for
// it. Told by the page's port: { play, name, cut, midi, loop, lengthTicks, externalBpm } and { halt }; it
// answers { ready } once FluidSynth is, { playing } as a tune starts, { heard } once it first sounds and
// { failed, message } when a tune cannot be played.
const fluid = AudioWorkletGlobalScope.wasmModule;
const sfload = fluid.cwrap("fluid_synth_sfload", "number", ["number", "string", "number"]);

// The desktop's synthesizer (src/platform/audio/Synthesizer.cpp): its gain and voices, reverb and chorus as
// FluidSynth has them by default, linear interpolation. The rate is the page's audio, 48 kHz as the mixer's.
const Settings = { initialGain: 0.5, polyphony: 128 };
const InterpolationLinear = 1;
const PlayerTempoExternalBpm = 1;
const SustainPedal = 64, SostenutoPedal = 66;
// As the desktop's mixer judges a tune heard.
const Audible = 1e-4;
const BlockFrames = 64;

class TuneProcessor extends AudioWorkletProcessor {
  constructor() {
    super();
    this.synth = null;
    this.pending = []; // what the port said before FluidSynth was ready
    this.sfont = -1;
    this.cutName = null; // the tune whose cut the synthesizer holds
    this.player = 0; // FluidSynth's file player of the tune held
    this.tune = null; // { loop, lengthTicks, framesPlayed, ended, awaitingSound }
    this.port.onmessage = (event) => (this.synth ? this.take(event.data) : this.pending.push(event.data));
    AudioWorkletGlobalScope.JSSynth.Synthesizer.waitForWasmInitialized().then(() => {
      const synth = new AudioWorkletGlobalScope.JSSynth.Synthesizer();
      synth.init(sampleRate, Settings);
      synth.setInterpolation(InterpolationLinear);
      this.synth = synth;
      this.raw = synth.getRawSynthesizer();
      this.drain = fluid._malloc(BlockFrames * 4 * 2);
      for (const message of this.pending.splice(0)) this.take(message);
      this.port.postMessage({ ready: sampleRate });
    });
  }

  take(message) {
    try {
      if (message.halt) this.halt();
      else if (message.play) this.play(message);
    } catch (error) {
      this.tune = null;
      this.port.postMessage({ failed: message.name, message: String(error && error.message || error) });
    }
  }

  // As the desktop discards a tune: the synthesizer reset, every voice cut, and the block FluidSynth
  // renders ahead dropped, so nothing of the old tune is ever heard.
  halt() {
    if (!this.tune) return;
    this.tune = null;
    fluid._fluid_player_stop(this.player);
    fluid._fluid_player_join(this.player);
    fluid._delete_fluid_player(this.player);
    this.player = 0;
    fluid._fluid_synth_system_reset(this.raw);
    fluid._fluid_synth_all_sounds_off(this.raw, -1);
    fluid._fluid_synth_write_float(this.raw, BlockFrames, this.drain, 0, 2, this.drain, 1, 2);
  }

  play({ name, cut, midi, loop, lengthTicks, externalBpm }) {
    this.halt();
    if (name !== this.cutName) {
      // One tune's samples at a time, as on the desktop.
      if (this.sfont >= 0) fluid._fluid_synth_sfunload(this.raw, this.sfont, 1);
      this.cutName = null;
      fluid.FS.writeFile("/cut.sf2", new Uint8Array(cut));
      this.sfont = sfload(this.raw, "/cut.sf2", 1);
      fluid.FS.unlink("/cut.sf2");
      if (this.sfont < 0) throw new Error(`its soundfont cut does not load`);
      this.cutName = name;
    }
    const player = fluid._new_fluid_player(this.raw);
    const bytes = fluid._malloc(midi.byteLength);
    fluid.HEAPU8.set(new Uint8Array(midi), bytes);
    const added = fluid._fluid_player_add_mem(player, bytes, midi.byteLength);
    fluid._free(bytes);
    if (added !== 0) {
      fluid._delete_fluid_player(player);
      throw new Error("FluidSynth's player refuses it");
    }
    fluid._fluid_player_set_loop(player, loop ? -1 : 1);
    if (externalBpm > 0) fluid._fluid_player_set_tempo(player, PlayerTempoExternalBpm, externalBpm);
    fluid._fluid_player_play(player);
    this.player = player;
    this.tune = { loop, lengthTicks, framesPlayed: 0, ended: false, awaitingSound: true };
    this.port.postMessage({ playing: name });
  }

  // A tune may end with notes still down (or held by a pedal); once it has ended they fade out as if
  // released, as the desktop's mixer lets them.
  releaseHeldNotes() {
    for (let channel = 0; channel < fluid._fluid_synth_count_midi_channels(this.raw); channel++) {
      fluid._fluid_synth_cc(this.raw, channel, SustainPedal, 0);
      fluid._fluid_synth_cc(this.raw, channel, SostenutoPedal, 0);
      fluid._fluid_synth_all_notes_off(this.raw, channel);
    }
  }

  process(inputs, outputs) {
    const out = outputs[0];
    if (!this.synth || !this.tune) {
      for (const channel of out) channel.fill(0);
      return true;
    }
    this.synth.render(out);
    const tune = this.tune;
    tune.framesPlayed += out[0].length;
    if (tune.awaitingSound && out.some((channel) => channel.some((sample) => Math.abs(sample) > Audible))) {
      tune.awaitingSound = false;
      this.port.postMessage({ heard: currentTime });
    }
    if (!tune.loop && !tune.ended && tune.framesPlayed >= BlockFrames &&
        fluid._fluid_player_get_current_tick(this.player) > tune.lengthTicks) {
      this.releaseHeldNotes();
      tune.ended = true;
    }
    return true;
  }
}

registerProcessor("zembrak-tunes", TuneProcessor);
