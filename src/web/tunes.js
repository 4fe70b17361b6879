// The page's tunes: the game's tune calls (src/platform/web/WebMusic.cpp) played by FluidSynth in an audio
// worklet (synth/), each tune on the soundfont cut made for it at build time (tunes/NAME.sf2), fetched when
// the tune is first cued. The game's music gain (its volume, lowered while paused, nothing in the
// background) is applied after the synthesizer. Loaded after the page's Module and before the game's script.
"use strict";

// The game's mixer runs at 48 kHz; so do SDL's output and the synthesizer, in one audio context, as on the
// desktop. SDL takes the context it finds here.
Module.SDL2 = Module.SDL2 || {};
try {
  Module.SDL2.audioContext = new AudioContext({ sampleRate: 48000 });
} catch (error) {
  console.error(`zembrak: no 48 kHz audio (${error.message}); the page's audio runs at the browser's rate`);
}

window.zembrakTunes = (() => {
  const WorkletScripts = ["synth/libfluidsynth-2.3.0.js", "synth/js-synthesizer.worklet.min.js", "synth/tunes-worklet.js"];
  // The cuts kept in the page once fetched: a stage's tune and the jingle that interrupts it.
  const KeptCuts = 2;
  const cuts = new Map(); // name -> Promise of the cut's bytes
  let node = null; // the synthesizer's worklet node, once made
  let output = null; // the gain after it
  let starting = null; // Promise of the node
  let cue = 0; // counts the tunes cued and halted, so a cut that arrives late plays only if still wanted
  let gain = 1;
  const state = { name: null, cued: null, heardAfter: null, failed: null };

  function context() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // The worklet and its synthesizer, made once; null where the browser has no audio worklet (a page not
  // served from a secure origin: https or this machine).
  function start() {
    if (starting) return starting;
    const audio = context();
    if (!audio || !audio.audioWorklet) {
      console.error("zembrak: this page cannot play tunes here: its browser gives it no audio worklet (one needs https or localhost)");
      return (starting = Promise.resolve(null));
    }
    starting = WorkletScripts.reduce((loaded, script) => loaded.then(() => audio.audioWorklet.addModule(script)), Promise.resolve())
      .then(() => {
        node = new AudioWorkletNode(audio, "zembrak-tunes", { numberOfInputs: 0, outputChannelCount: [2] });
        output = audio.createGain();
        output.gain.value = gain;
        node.connect(output).connect(audio.destination);
        node.port.onmessage = ({ data }) => {
          if (data.heard !== undefined && state.cued !== null) state.heardAfter = performance.now() - state.cued;
          if (data.failed !== undefined) {
            state.failed = data.failed;
            console.error(`zembrak: the tune ${data.failed} cannot be played: ${data.message}`);
          }
        };
        return node;
      })
      .catch((error) => {
        console.error(`zembrak: the page's synthesizer cannot start (${error.message}); the tunes stay silent`);
        return null;
      });
    return starting;
  }

  function fetchCut(name) {
    if (cuts.has(name)) {
      const kept = cuts.get(name);
      cuts.delete(name);
      cuts.set(name, kept); // the latest last
      return kept;
    }
    const cut = fetch(`tunes/${encodeURIComponent(name)}.sf2`).then((response) => {
      if (!response.ok) throw new Error(`its soundfont cut tunes/${name}.sf2 cannot be fetched (status ${response.status})`);
      return response.arrayBuffer();
    });
    cut.catch(() => cuts.delete(name));
    cuts.set(name, cut);
    while (cuts.size > KeptCuts) cuts.delete(cuts.keys().next().value);
    return cut;
  }

  return {
    // After the first frame: the synthesizer's scripts are no part of the first download.
    prepare: () => void start(),
    play(name, midi, loop, lengthTicks, externalBpm) {
      const mine = ++cue;
      state.name = name;
      state.cued = performance.now();
      state.heardAfter = null;
      state.failed = null;
      Promise.all([start(), fetchCut(name)]).then(([synth, cut]) => {
        if (!synth || mine !== cue) return;
        // A copy: the page keeps its own for when the tune plays again.
        synth.port.postMessage({ play: true, name, cut: cut.slice(0), midi: midi.buffer, loop, lengthTicks, externalBpm });
      }).catch((error) => {
        state.failed = name;
        console.error(`zembrak: the tune ${name} cannot be played: ${error.message}`);
      });
    },
    halt() {
      ++cue;
      if (node) node.port.postMessage({ halt: true });
    },
    gain(music) {
      gain = music;
      if (output) output.gain.setValueAtTime(music, output.context.currentTime);
    },
    // For the page's tests: the node the tunes come out of (after their gain) and the one before it, and
    // the last cue's { name, cued, heardAfter (ms from the cue to the first sound), failed }.
    get output() { return output; },
    get synthesizer() { return node; },
    get last() { return { ...state }; },
  };
})();
