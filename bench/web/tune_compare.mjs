// A tune as the page's synthesizer plays it against the desktop's sound of the same run: the page's worklet
// (synth/) rendered offline in headless Chromium from the cue on, beside zembrak-replay --audio's WAV from
// the same cue, each the tune alone past the cue's effect. Says both RMS levels and how closely their
// loudness envelopes (RMS in 50 ms windows) follow each other, after the lag that fits them best.
// Usage: node tune_compare.mjs SITE_DIR DESKTOP.wav CUE_FRAME TUNE.mid SECONDS
import { readFileSync } from "node:fs";
import { launch, serve } from "./page.mjs";

const [site, wavPath, cueFrameArg, tunePath, secondsArg] = process.argv.slice(2);
const tune = tunePath.replace(/^.*\//, "").replace(/\.mid$/, "");
const rate = 48000, samplesPerFrame = rate / 60;
const seconds = Number(secondsArg);
const skip = 1.5; // past the cue's effect (the decide sound) on the desktop
const window = rate / 20; // 50 ms

// A 16-bit PCM stereo WAV as one channel, the mean of the two.
function readWav(path) {
  const file = readFileSync(path);
  let at = 12, data = null, channels = 0, bits = 0;
  while (at < file.length) {
    const id = file.toString("latin1", at, at + 4), size = file.readUInt32LE(at + 4);
    if (id === "fmt ") { channels = file.readUInt16LE(at + 10); bits = file.readUInt16LE(at + 22); }
    if (id === "data") data = file.subarray(at + 8, at + 8 + size);
    at += 8 + size;
  }
  if (channels !== 2 || bits !== 16 || !data) throw new Error(`${path}: not 16-bit stereo`);
  const out = new Float32Array(data.length / 4);
  for (let i = 0; i < out.length; i++) out[i] = (data.readInt16LE(i * 4) + data.readInt16LE(i * 4 + 2)) / 2 / 32768;
  return out;
}

// The page's tune from its cue, rendered by the page's own worklet in an offline context.
async function renderPage() {
  const server = await serve(site);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.goto(`${server.url}tunes.js`); // an origin to fetch from; the page itself is not run
    const rendered = await page.evaluate(async ({ tune, seconds, rate, midiBytes }) => {
      const context = new OfflineAudioContext(2, Math.ceil(seconds * rate), rate);
      for (const script of ["synth/libfluidsynth-2.3.0.js", "synth/js-synthesizer.worklet.min.js", "synth/tunes-worklet.js"])
        await context.audioWorklet.addModule(script);
      const node = new AudioWorkletNode(context, "zembrak-tunes", { numberOfInputs: 0, outputChannelCount: [2] });
      node.connect(context.destination);
      // Each answer of the worklet, kept from the start: { ready } may come before anyone waits for it.
      const answers = {};
      const waiting = {};
      node.port.onmessage = ({ data }) => {
        for (const key of Object.keys(data)) { answers[key] = data; if (waiting[key]) waiting[key](data); }
      };
      const told = (key) => (answers[key] ? Promise.resolve(answers[key]) : new Promise((resolve) => { waiting[key] = resolve; }));
      const cut = await (await fetch(`tunes/${tune}.sf2`)).arrayBuffer();
      const midi = Uint8Array.from(atob(midiBytes), (c) => c.charCodeAt(0));
      // Held at the first quantum until the synthesizer holds the tune, so it starts at 0 as at a cue.
      context.suspend(128 / rate).then(async () => {
        await told("ready");
        const playing = told("playing");
        node.port.postMessage({ play: true, name: tune, cut, midi: midi.buffer, loop: true, lengthTicks: 0, externalBpm: 0 });
        await playing;
        context.resume();
      });
      const buffer = await context.startRendering();
      const a = buffer.getChannelData(0), b = buffer.getChannelData(1);
      const mono = new Float32Array(a.length);
      for (let i = 0; i < a.length; i++) mono[i] = (a[i] + b[i]) / 2;
      const bytes = new Uint8Array(mono.buffer);
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(text);
    }, { tune, seconds, rate, midiBytes: readFileSync(tunePath).toString("base64") });
    const bytes = Buffer.from(rendered, "base64");
    return new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4);
  } finally {
    await browser.close();
    await server.close();
  }
}

function envelope(samples, from, count) {
  const out = [];
  for (let w = 0; w < count; w++) {
    let sum = 0;
    for (let i = 0; i < window; i++) { const x = samples[from + w * window + i] ?? 0; sum += x * x; }
    out.push(Math.sqrt(sum / window));
  }
  return out;
}

function rms(samples, from, count) {
  let sum = 0;
  for (let i = from; i < from + count; i++) sum += samples[i] * samples[i];
  return Math.sqrt(sum / count);
}

function correlation(a, b) {
  const n = Math.min(a.length, b.length);
  const ma = a.slice(0, n).reduce((s, x) => s + x, 0) / n, mb = b.slice(0, n).reduce((s, x) => s + x, 0) / n;
  let ab = 0, aa = 0, bb = 0;
  for (let i = 0; i < n; i++) { ab += (a[i] - ma) * (b[i] - mb); aa += (a[i] - ma) ** 2; bb += (b[i] - mb) ** 2; }
  return ab / Math.sqrt(aa * bb);
}

const desktop = readWav(wavPath);
const pageTune = await renderPage();
const cue = Number(cueFrameArg) * samplesPerFrame;
const span = Math.floor((seconds - skip - 0.5) * rate);
const windows = Math.floor(span / window);
// The lag of the page's render against the desktop's, to the sample, within 100 ms either way: where their
// samples agree best over the first seconds past the effect.
let bestLag = 0, best = -Infinity;
const probe = 2 * rate;
for (let lag = -rate / 10; lag <= rate / 10; lag++) {
  let sum = 0;
  for (let i = 0; i < probe; i += 4) sum += desktop[cue + skip * rate + i] * (pageTune[skip * rate + i + lag] ?? 0);
  if (sum > best) { best = sum; bestLag = lag; }
}
const desktopFrom = cue + skip * rate, pageFrom = skip * rate + bestLag;
const sampleCorrelation = correlation(Array.from(desktop.subarray(desktopFrom, desktopFrom + span)), Array.from(pageTune.subarray(pageFrom, pageFrom + span)));
console.log(`${tune}, ${(span / rate).toFixed(1)} s from ${skip} s after the cue; the page's render lags the desktop's by ${bestLag} samples`);
console.log(`RMS: desktop ${rms(desktop, desktopFrom, span).toFixed(4)}, page ${rms(pageTune, pageFrom, span).toFixed(4)}`);
console.log(`loudness envelope (50 ms windows) correlation ${correlation(envelope(desktop, desktopFrom, windows), envelope(pageTune, pageFrom, windows)).toFixed(4)}; sample correlation ${sampleCorrelation.toFixed(6)}`);
