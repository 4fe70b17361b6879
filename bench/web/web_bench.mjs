// The page measured in headless Chromium on 127.0.0.1: the time from opening it (cold cache) to its first
// frame and from stage 1's cue to its tune's first sound, then frames a second and CPU in play, the
// browser's processes together and the page's own, with stage 1's tune playing and without tunes; and the
// sizes of the tunes' files, fetched after the first frame.
// Usage: node web_bench.mjs SITE_DIR [ROUNDS]   (run from the web tests' driver folder, for playwright-core)
import { readFileSync, readdirSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { launch, openPage, serve, waitForFrame, currentFrame } from "./page.mjs";

const [site, roundsArg] = process.argv.slice(2);
const rounds = Number(roundsArg ?? 5);
const tick = 100; // USER_HZ
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// CPU ticks (user + system) of the processes this one started (the browser it launched and all of that
// browser's own), of the renderers among them, and of their audio worklet's thread, where the tunes are
// synthesised: other browsers on the machine are no part of it.
function cpuTicks() {
  const parents = new Map(), ticks = new Map(), renderer = new Set();
  const ticksOf = (stat) => { const fields = stat.split(") ")[1].split(" "); return Number(fields[11]) + Number(fields[12]); };
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "latin1");
      parents.set(pid, stat.split(") ")[1].split(" ")[1]);
      ticks.set(pid, ticksOf(stat));
      if (readFileSync(`/proc/${pid}/cmdline`, "latin1").includes("--type=renderer")) renderer.add(pid);
    } catch {}
  }
  const mine = (pid) => {
    for (let at = parents.get(pid); at && at !== "0"; at = parents.get(at)) if (at === String(process.pid)) return true;
    return false;
  };
  let all = 0, renderers = 0, worklet = 0;
  for (const [pid, count] of ticks) {
    if (!mine(pid)) continue;
    all += count;
    if (!renderer.has(pid)) continue;
    renderers += count;
    try {
      for (const thread of readdirSync(`/proc/${pid}/task`)) {
        const stat = readFileSync(`/proc/${pid}/task/${thread}/stat`, "latin1");
        if (stat.includes("(Realtime AudioW")) worklet += ticksOf(stat);
      }
    } catch {}
  }
  return { all, renderers, worklet };
}

// Z on the title, Z on the stage select: stage 1 starts, and its tune is cued.
async function enterStage(page) {
  for (const key of ["z", "z"]) {
    await page.keyboard.down(key);
    await waitForFrame(page, (await currentFrame(page)) + 3);
    await page.keyboard.up(key);
    await waitForFrame(page, (await currentFrame(page)) + 20);
  }
}

const server = await serve(site);
const firstFrames = [], firstSounds = [];
for (let round = 0; round < rounds; round++) {
  // A browser of its own each round: nothing cached, nothing compiled.
  const browser = await launch();
  const page = await browser.newPage();
  await page.addInitScript(() => {
    window.zembrakOnFrame = (frame) => {
      if (frame === 0) window.zembrakFirstFrameMs = performance.now();
      window.zembrakLastFrame = frame;
    };
  });
  await page.goto(`${server.url}?seed=1`);
  await page.waitForFunction(() => window.zembrakFirstFrameMs !== undefined, null, { timeout: 30000 });
  firstFrames.push(await page.evaluate(() => window.zembrakFirstFrameMs));
  await enterStage(page);
  await page.waitForFunction(() => zembrakTunes.last.heardAfter !== null, null, { timeout: 30000 });
  firstSounds.push(await page.evaluate(() => zembrakTunes.last.heardAfter));
  await browser.close();
}

// CPU over 10 s of stage 1 with the ball out; `tunes` false: the page's tune player is one that plays
// nothing, so the page plays no tune, as it did before it had any.
async function inPlay(tunes) {
  const browser = await launch();
  const page = await browser.newPage();
  if (!tunes) {
    await page.addInitScript(() => {
      const none = { prepare() {}, play() {}, halt() {}, gain() {}, last: { heardAfter: null } };
      Object.defineProperty(window, "zembrakTunes", { value: none, writable: false });
    });
  }
  await page.addInitScript(() => { window.zembrakOnFrame = (frame) => { window.zembrakLastFrame = frame; }; });
  await page.goto(`${server.url}?seed=1`);
  await waitForFrame(page, 30);
  await enterStage(page);
  for (const key of ["ArrowRight", "z"]) {
    await page.keyboard.down(key);
    await waitForFrame(page, (await currentFrame(page)) + (key === "ArrowRight" ? 20 : 3));
    await page.keyboard.up(key);
    await waitForFrame(page, (await currentFrame(page)) + 20);
  }
  const playing = await page.evaluate(() => zembrakTunes.last.heardAfter !== null);
  const seconds = 10;
  const before = cpuTicks(), frameBefore = await currentFrame(page), start = Date.now();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = cpuTicks(), frameAfter = await currentFrame(page), elapsed = (Date.now() - start) / 1000;
  await browser.close();
  return { playing, elapsed, frames: frameAfter - frameBefore, all: after.all - before.all, renderers: after.renderers - before.renderers,
    worklet: after.worklet - before.worklet };
}
// Each three times, in turn.
const runs = [];
for (let i = 0; i < 6; i++) runs.push(await inPlay(i % 2 === 0));
await server.close();

const percent = (ticks, elapsed) => ((100 * ticks) / tick / elapsed).toFixed(1);
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
console.log(`first frame after opening, cold cache: median ${median(firstFrames).toFixed(0)} ms (${firstFrames.map((ms) => ms.toFixed(0)).join(", ")})`);
console.log(`stage 1's tune, from its cue to its first sound, cold cache: median ${median(firstSounds).toFixed(0)} ms (${firstSounds.map((ms) => ms.toFixed(0)).join(", ")})`);
runs.forEach((run, i) => {
  const what = i % 2 === 0 ? "with stage 1's tune" : "without tunes";
  const amiss = run.playing === (i % 2 === 0) ? "" : ` (NOT as meant: a tune heard: ${run.playing})`;
  console.log(`in play ${what}${amiss}: ${(run.frames / run.elapsed).toFixed(1)} frames a second, CPU ${percent(run.all, run.elapsed)} % of a core for the whole browser, ${percent(run.renderers, run.elapsed)} % for the page's renderer, ${percent(run.worklet, run.elapsed)} % for its audio worklet's thread`);
});
for (const [what, kept] of [["with stage 1's tune", 0], ["without tunes", 1]]) {
  const these = runs.filter((_, i) => i % 2 === kept);
  const middle = (field) => ((100 * median(these.map((run) => run[field] / run.elapsed))) / tick).toFixed(1);
  console.log(`in play ${what}, medians: CPU ${middle("all")} % whole browser, ${middle("renderers")} % renderer, ${middle("worklet")} % audio worklet`);
}
const files = (folder) => readdirSync(`${site}/${folder}`).filter((name) => name.endsWith(".js") || name.endsWith(".sf2")).sort();
for (const folder of ["synth", "tunes"]) {
  for (const name of files(folder)) {
    const bytes = readFileSync(`${site}/${folder}/${name}`);
    console.log(`${folder}/${name}: ${kb(bytes.length)}, ${kb(gzipSync(bytes, { level: 9 }).length)} gzipped`);
  }
}
