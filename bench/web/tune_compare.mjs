// A run's tunes as the page's synthesizer plays them against the desktop's sound of the same run: every tune
// call of zembrak-replay's dump (starts and halts, at their frames) made to the page's worklet (synth/) in an
// offline audio context in headless Chromium, beside zembrak-replay --audio's WAV. The last tune started is
// compared, from 1.5 s after its cue (past the cue's effect) for SECONDS: both RMS levels and how closely
// their loudness envelopes (RMS in 50 ms windows) and their samples follow each other, after the lag that
// fits them best.
// Usage: node tune_compare.mjs SITE_DIR GAME_ROOT DESKTOP.wav DUMP.jsonl SECONDS
import { readFileSync } from "node:fs";
import { launch, serve } from "./page.mjs";

const [site, root, wavPath, dumpPath, secondsArg] = process.argv.slice(2);
const rate = 48000, samplesPerFrame = rate / 60;
const seconds = Number(secondsArg);
const skip = 1.5;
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

// Where a single play ends, as the game's tune reader has it: the ticks of the longest track.
function lengthTicks(midi) {
  let at = 14, longest = 0;
  const number = () => { let v = 0, b; do { b = midi[at++]; v = (v << 7) | (b & 0x7f); } while (b & 0x80); return v; };
  while (at < midi.length) {
    const end = at + 8 + midi.readUInt32BE(at + 4);
    let ticks = 0, status = 0;
    for (at += 8; at < end;) {
      ticks += number();
      if (midi[at] === 0xff) { at += 2; at += number(); continue; }
      if (midi[at] === 0xf0 || midi[at] === 0xf7) { at++; at += number(); continue; }
      if (midi[at] & 0x80) status = midi[at++];
      at += (status & 0xf0) === 0xc0 || (status & 0xf0) === 0xd0 ? 1 : 2;
    }
    longest = Math.max(longest, ticks);
    at = end;
  }
  return longest;
}

// The run's tune calls as messages to the worklet, by frame: [{ frame, messages }].
function tuneCalls() {
  const calls = [];
  for (const line of readFileSync(dumpPath, "utf8").trim().split("\n")) {
    const { frame, Music } = JSON.parse(line);
    if (!Music.length) continue;
    calls.push({
      frame,
      messages: Music.map(([what, path, playType]) => {
        if (what === "halt") return { halt: true };
        const midi = readFileSync(`${root}/${path}`);
        const name = path.replace(/^.*\//, "").replace(/\.mid$/, "");
        return { play: true, name, midi: midi.toString("base64"), loop: playType === 3, lengthTicks: lengthTicks(midi), externalBpm: 0 };
      }),
    });
  }
  return calls;
}

// The page's worklet told the run's calls at their frames' first samples (to the 128-sample quantum an
// offline context suspends at), rendered to `total` samples; the cuts fetched from the site.
async function renderPage(calls, total) {
  const server = await serve(site);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.goto(`${server.url}tunes.js`); // an origin to fetch from; the page itself is not run
    const rendered = await page.evaluate(async ({ calls, total, rate, samplesPerFrame }) => {
      const context = new OfflineAudioContext(2, total, rate);
      for (const script of ["synth/libfluidsynth-2.3.0.js", "synth/js-synthesizer.worklet.min.js", "synth/tunes-worklet.js"])
        await context.audioWorklet.addModule(script);
      const node = new AudioWorkletNode(context, "zembrak-tunes", { numberOfInputs: 0, outputChannelCount: [2] });
      node.connect(context.destination);
      // The worklet's answers as they come: { ready } may come before anyone waits for it.
      let ready = false, played = 0;
      const waiters = [];
      node.port.onmessage = ({ data }) => {
        if (data.ready !== undefined) ready = true;
        if (data.playing !== undefined || data.failed !== undefined) played++;
        waiters.splice(0).forEach((wake) => wake());
      };
      const until = async (condition) => { while (!condition()) await new Promise((wake) => waiters.push(wake)); };
      const cuts = {};
      for (const { messages } of calls)
        for (const m of messages) if (m.play && !cuts[m.name]) cuts[m.name] = await (await fetch(`tunes/${m.name}.sf2`)).arrayBuffer();
      // The first quantum is the earliest an offline context suspends at: a cue at frame 0 waits for it.
      const at = (frame) => Math.max(1, Math.round((frame * samplesPerFrame) / 128)) * 128;
      for (const { frame, messages } of calls) {
        context.suspend(at(frame) / rate).then(async () => {
          await until(() => ready);
          let plays = 0;
          for (const m of messages) {
            if (m.play) {
              plays++;
              node.port.postMessage({ ...m, cut: cuts[m.name].slice(0), midi: Uint8Array.from(atob(m.midi), (c) => c.charCodeAt(0)).buffer });
            } else {
              node.port.postMessage(m);
            }
          }
          const target = played + plays;
          await until(() => played >= target);
          context.resume();
        });
      }
      const buffer = await context.startRendering();
      const a = buffer.getChannelData(0), b = buffer.getChannelData(1);
      const mono = new Float32Array(a.length);
      for (let i = 0; i < a.length; i++) mono[i] = (a[i] + b[i]) / 2;
      const bytes = new Uint8Array(mono.buffer);
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(text);
    }, { calls, total, rate, samplesPerFrame });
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
const calls = tuneCalls();
const last = calls.filter(({ messages }) => messages.some((m) => m.play)).at(-1);
if (!last) throw new Error(`${dumpPath}: the run starts no tune`);
const tune = last.messages.filter((m) => m.play).at(-1);
const cue = last.frame * samplesPerFrame;
const span = Math.floor((seconds - skip - 0.5) * rate);
const pageTunes = await renderPage(calls, cue + Math.ceil(seconds * rate));
// The lag of the page's render against the desktop's, to the sample, within 100 ms either way: where their
// samples agree best over the first two seconds past the effect.
let bestLag = 0, best = -Infinity;
const from = cue + skip * rate;
for (let lag = -rate / 10; lag <= rate / 10; lag++) {
  let sum = 0;
  for (let i = 0; i < 2 * rate; i += 4) sum += desktop[from + i] * (pageTunes[from + i + lag] ?? 0);
  if (sum > best) { best = sum; bestLag = lag; }
}
const desktopPart = desktop.subarray(from, from + span), pagePart = pageTunes.subarray(from + bestLag, from + bestLag + span);
const windows = Math.floor(span / window);
const earlier = calls.length - 1;
const before = earlier > 0 ? ` after the tune calls of ${earlier} earlier frame${earlier > 1 ? "s" : ""}` : "";
console.log(`${tune.name} (${tune.loop ? "looped" : "once"}), cued at frame ${last.frame}${before}: ${(span / rate).toFixed(1)} s from ${skip} s after the cue; the page's render lags the desktop's by ${bestLag} samples`);
console.log(`  RMS: desktop ${rms(desktopPart, 0, span).toFixed(4)}, page ${rms(pagePart, 0, span).toFixed(4)}`);
console.log(`  loudness envelope (50 ms windows) correlation ${correlation(envelope(desktopPart, 0, windows), envelope(pagePart, 0, windows)).toFixed(4)}; sample correlation ${correlation(Array.from(desktopPart), Array.from(pagePart)).toFixed(6)}`);
