// The page's tunes, heard through AnalyserNodes on the synthesizer's output and after its gain: nothing on
// the title, stage 1's tune once the stage starts, 12 dB lower while the game is paused or the options
// panel holds it and whole again after, nothing while the page is hidden, nothing once the game stops it by
// going back to the title, and at the player's music volume (kept in the page's settings); a tune whose cut
// is missing or broken is told in one line, and the game plays on without it.
// Usage: node tunes_test.mjs SITE_DIR
import { currentFrame, endTest, launch, openPage, serve, waitForFrame } from "./page.mjs";

const [site] = process.argv.slice(2);
const failures = [];
// The desktop's lowered music (src/platform/audio/MixVolume.h): 12 dB down.
const Lowered = 0.25118864;

// Listens to the tunes before and after their gain; false when the page has made no synthesizer.
async function tapTunes(page) {
  return page.evaluate(() => {
    const tunes = window.zembrakTunes;
    if (!tunes || !tunes.synthesizer) return false;
    const context = tunes.output.context;
    const before = context.createAnalyser(), after = context.createAnalyser();
    before.fftSize = after.fftSize = 2048;
    tunes.synthesizer.connect(before);
    tunes.output.connect(after);
    const a = new Float32Array(2048), b = new Float32Array(2048);
    window.zembrakHeard = { before: 0, after: 0, loudest: 0 };
    // Both read at the same moment: the same samples, one side through the gain.
    setInterval(() => {
      before.getFloatTimeDomainData(a);
      after.getFloatTimeDomainData(b);
      const heard = window.zembrakHeard;
      for (let i = 0; i < a.length; i++) {
        heard.before += a[i] * a[i];
        heard.after += b[i] * b[i];
        heard.loudest = Math.max(heard.loudest, Math.abs(b[i]));
      }
    }, 10);
    return true;
  });
}

// What the speakers got of the tunes over `ms` from `settle` ms on, when the analysers' 2048 samples (43 ms)
// no longer hold what came before: { loudest, gain } (gain: after over before, RMS).
async function listen(page, ms, settle = 100) {
  await new Promise((resolve) => setTimeout(resolve, settle));
  await page.evaluate(() => { window.zembrakHeard = { before: 0, after: 0, loudest: 0 }; });
  await new Promise((resolve) => setTimeout(resolve, ms));
  const { before, after, loudest } = await page.evaluate(() => window.zembrakHeard);
  return { loudest, gain: before > 0 ? Math.sqrt(after / before) : NaN };
}

async function press(page, key, frames) {
  await page.keyboard.down(key);
  await waitForFrame(page, (await currentFrame(page)) + frames);
  await page.keyboard.up(key);
  await waitForFrame(page, (await currentFrame(page)) + 2);
}

// The game's last tune call so far, from the page's dump: ["start", path, playType] or ["halt"].
async function lastMusicCall(page) {
  const dump = await page.evaluate(() => Module.UTF8ToString(Module._zembrak_dump()));
  const calls = dump.trim().split("\n").flatMap((line) => JSON.parse(line).Music);
  return calls.at(-1) ?? null;
}

function expect(ok, what, detail) {
  if (ok) console.log(`ok: ${what}`);
  else failures.push(`${what}: ${detail}`);
}

const server = await serve(site);
const browser = await launch();
const lines = [];
try {
  const page = await openPage(browser, `${server.url}?seed=7&dump=1`, lines);
  await waitForFrame(page, 10);
  await page.waitForFunction(() => window.zembrakTunes && zembrakTunes.synthesizer !== null, null, { timeout: 10000 })
    .catch(() => {});
  if (!(await tapTunes(page))) throw new Error("the page made no synthesizer for its tunes");
  const title = await listen(page, 400);
  expect(title.loudest === 0, "the title plays no tune", `samples up to ${title.loudest}`);

  // Into stage 1: its tune is fetched and heard.
  await press(page, "z", 3);
  await waitForFrame(page, (await currentFrame(page)) + 10);
  await press(page, "z", 3);
  await page.waitForFunction(() => zembrakTunes.last.heardAfter !== null || zembrakTunes.last.failed !== null, null, { timeout: 10000 })
    .catch(() => {});
  const last = await page.evaluate(() => zembrakTunes.last);
  const cued = await lastMusicCall(page);
  const playing = await listen(page, 500);
  expect(cued && cued[0] === "start" && cued[2] === 3 && cued[1].endsWith(`/${last.name}.mid`),
    `the page plays the tune the game started, looped: ${last.name}`, `the game's last call ${JSON.stringify(cued)}, the page's ${last.name}`);
  // The worklet needs no cross-origin isolation, which the test's server, as any plain host, does not give.
  const isolated = await page.evaluate(() => self.crossOriginIsolated);
  expect(!isolated && last.heardAfter !== null && playing.loudest > 0.02 && Math.abs(playing.gain - 1) < 1e-3,
    `stage 1's tune is heard ${last.heardAfter} ms after its cue, at full gain, in a page not cross-origin isolated`,
    `samples up to ${playing.loudest}, gain ${playing.gain}, the last cue ${JSON.stringify(last)}`);

  // Paused (X), the tune goes on 12 dB lower; going on (Z on the first entry) takes it back up.
  await press(page, "x", 2);
  const paused = await listen(page, 500);
  expect(paused.loudest > 0 && Math.abs(paused.gain - Lowered) < 1e-3, "the tune is 12 dB lower while paused",
    `gain ${paused.gain}, samples up to ${paused.loudest}`);
  await press(page, "z", 2);
  const resumed = await listen(page, 500);
  expect(Math.abs(resumed.gain - 1) < 1e-3, "the tune is whole again after the pause", `gain ${resumed.gain}`);

  // The options panel over the stage holds the game; the tune goes on beneath it, lowered as when paused.
  // The panel holds the frames, so no frame count tells when it opened: a busy machine is given time.
  await page.keyboard.press("F1");
  const panel = await listen(page, 500, 500);
  await page.keyboard.press("Escape");
  const closed = await listen(page, 500, 500);
  expect(Math.abs(panel.gain - Lowered) < 1e-3 && Math.abs(closed.gain - 1) < 1e-3,
    "the tune is 12 dB lower under the options panel, and whole once it closes", `gain ${panel.gain}, then ${closed.gain}`);

  // Hidden, as the browser tells a page that has gone to the background: nothing is heard.
  const hide = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await hide(true);
  const hidden = await listen(page, 400);
  await hide(false);
  const shown = await listen(page, 400);
  expect(hidden.loudest === 0 && shown.loudest > 0.02, "the tune is silent while the page is hidden, and back once shown",
    `hidden: samples up to ${hidden.loudest}; shown again: ${shown.loudest}`);

  // The pause menu's second entry goes back to the title, which stops the tune.
  await press(page, "x", 2);
  await press(page, "ArrowDown", 2);
  await press(page, "z", 2);
  await new Promise((resolve) => setTimeout(resolve, 200));
  const stopped = await listen(page, 400);
  const halted = await lastMusicCall(page);
  expect(halted && halted[0] === "halt" && stopped.loudest === 0, "the tune stops when the game goes back to the title and halts it",
    `samples up to ${stopped.loudest}, the game's last call ${JSON.stringify(halted)}`);
  // The player's music volume at 50 (the settings file the page keeps): a quarter, as the desktop squares it.
  await page.evaluate(([path, text]) => {
    Module.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
    Module.FS.writeFile(path, text);
  }, ["/home/web_user/.config/zembrak/settings.ini", "music_volume = 50\n"]);
  await page.evaluate(() => Module.zembrakKeepFiles());
  await page.goto(`${server.url}?seed=7`);
  await waitForFrame(page, 10);
  await page.waitForFunction(() => window.zembrakTunes && zembrakTunes.synthesizer !== null, null, { timeout: 10000 });
  await tapTunes(page);
  await press(page, "z", 3);
  await waitForFrame(page, (await currentFrame(page)) + 10);
  await press(page, "z", 3);
  await page.waitForFunction(() => zembrakTunes.last.heardAfter !== null, null, { timeout: 10000 }).catch(() => {});
  const halfVolume = await listen(page, 500);
  expect(Math.abs(halfVolume.gain - 0.25) < 1e-3 && halfVolume.loudest > 0, "the music volume at 50 plays the tune at a quarter",
    `gain ${halfVolume.gain}, samples up to ${halfVolume.loudest}`);
  await page.close();

  // A cut the server does not have, or one that is no soundfont: one line names the tune, nothing sounds,
  // and the game's frames go on.
  for (const [what, answer] of [
    ["missing", (route) => route.fulfill({ status: 404, body: "" })],
    ["broken", (route) => route.fulfill({ status: 200, body: Buffer.from("RIFF\x10\0\0\0sfbkLIST garbage") })],
  ]) {
    const told = [];
    const faulty = await openPage(browser, `${server.url}?seed=7`, told);
    await faulty.route("**/tunes/*.sf2", answer);
    await waitForFrame(faulty, 10);
    await faulty.waitForFunction(() => window.zembrakTunes && zembrakTunes.synthesizer !== null, null, { timeout: 10000 });
    await tapTunes(faulty);
    await press(faulty, "z", 3);
    await waitForFrame(faulty, (await currentFrame(faulty)) + 10);
    await press(faulty, "z", 3);
    await faulty.waitForFunction(() => zembrakTunes.last.failed !== null || zembrakTunes.last.heardAfter !== null, null, { timeout: 10000 })
      .catch(() => {});
    const { failed, name } = await faulty.evaluate(() => zembrakTunes.last);
    const heard = await listen(faulty, 300);
    const frame = await currentFrame(faulty);
    await waitForFrame(faulty, frame + 10);
    const lines = told.filter((line) => line.includes(`the tune ${name} cannot be played`));
    expect(failed === name && heard.loudest === 0 && lines.length === 1,
      `a ${what} cut is told in one line and the game plays on: ${lines[0]}`,
      `failed ${failed}, samples up to ${heard.loudest}, the lines: ${JSON.stringify(told)}`);
    await faulty.close();
  }
} finally {
  await browser.close();
  await server.close();
}
endTest(failures, lines);
