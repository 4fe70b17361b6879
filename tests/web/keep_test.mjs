// What the page keeps in the browser across a reload: the options panel opens over a held game and a setting
// changed there (the surround) holds after the page opens again, a broken settings file is told in the
// desktop's line and the defaults played, and the installed stage set the settings name is played; a stage
// file opened on the page is played and downloads again as it was, and a stage's record and the last run
// made in the page on it are still there after a reload, the last run replaying headless to its end and the
// record, chosen in the records panel, watched in a page of its own; F2 opens the page again as a run, and
// a run under way when the page is hidden is kept as the last run.
// Usage: node keep_test.mjs SITE_DIR REPLAY_BINARY GAME_ROOT WORK_DIR
import { execFileSync } from "node:child_process";
import { cpSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { currentFrame, endTest, launch, openPage, serve, waitForFrame } from "./page.mjs";

const [site, replay, gameRoot, work] = process.argv.slice(2);
const failures = [];
const check = (ok, what, detail = "") => {
  if (ok) console.log(`ok: ${what}`);
  else failures.push(`${what}${detail ? `: ${detail}` : ""}`);
};

const home = "/home/web_user";
const settingsFile = `${home}/.config/zembrak/settings.ini`;
const recordsFolder = `${home}/.local/share/zembrak/records`;
const lastRun = `${home}/.local/state/zembrak/last.zrec`;
// One block right above the bar: the ball launched straight up clears it in some 180 frames.
const quickStage = [...Array(15).keys()].map((row) => (row === 8 ? "00".repeat(6) + "05" + "00".repeat(6) : "00".repeat(13))).join("\n") + "\n";

async function press(page, key, frames = 3) {
  await page.keyboard.down(key);
  await waitForFrame(page, (await currentFrame(page)) + frames);
  await page.keyboard.up(key);
  await waitForFrame(page, (await currentFrame(page)) + 2);
}

// Keys to a panel: the game holds, so no frame is there to wait for.
async function tap(page, key) {
  await page.keyboard.press(key);
  await page.waitForTimeout(100);
}

const canvasSize = (page) => page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
const keepFiles = (page) => page.evaluate(() => Module.zembrakKeepFiles());
const readFile = (page, path) => page.evaluate((p) => (Module.FS.analyzePath(p).exists ? Module.FS.readFile(p, { encoding: "utf8" }) : null), path);
const writeFile = (page, path, text) => page.evaluate(([p, t]) => {
  Module.FS.mkdirTree(p.slice(0, p.lastIndexOf("/")));
  Module.FS.writeFile(p, t);
}, [path, text]);
const listFolder = (page, path) => page.evaluate((p) => (Module.FS.analyzePath(p).exists ? Module.FS.readdir(p).filter((n) => n !== "." && n !== "..") : []), path);

async function reopen(page, url) {
  await page.goto(url);
  await waitForFrame(page, 5);
}

const server = await serve(site);
const browser = await launch();
const lines = [];
try {
  const page = await openPage(browser, `${server.url}?lang=en`, lines);
  await waitForFrame(page, 40);
  const [wide, high] = await canvasSize(page);
  const ownRun = await page.evaluate(() => Module.UTF8ToString(Module._zembrak_recording()));
  check(wide > 640 && high > 480, "the page opens with the surround round the frame", `${wide}x${high}`);

  // F1 opens the options over the title: the game holds while they are open.
  await tap(page, "F1");
  const held = await currentFrame(page);
  await page.waitForTimeout(500);
  check((await currentFrame(page)) === held, "the options panel holds the game while it is open", `frame ${held} went on to ${await currentFrame(page)}`);
  // The second entry is the surround's (Language first; the page has no fullscreen or scale): off.
  await tap(page, "ArrowDown");
  await tap(page, "Enter");
  const [narrow, low] = await canvasSize(page);
  check(narrow === 640 && low === 480, "the surround turned off in the options leaves the canvas the frame alone", `${narrow}x${low}`);
  await tap(page, "Escape");
  await waitForFrame(page, held + 10);
  await keepFiles(page);
  await reopen(page, `${server.url}?lang=en`);
  const [afterWide, afterHigh] = await canvasSize(page);
  const settings = await readFile(page, settingsFile);
  check(afterWide === 640 && afterHigh === 480 && /^surround = false$/m.test(settings ?? ""),
    "the surround's setting survives a reload (kept in IndexedDB)", `canvas ${afterWide}x${afterHigh}, settings file:\n${settings}`);

  // A settings file the game cannot read: the desktop's line on the page, the defaults played.
  await writeFile(page, settingsFile, "\u0000".repeat(100000));
  await keepFiles(page);
  lines.length = 0;
  await reopen(page, `${server.url}?lang=en`);
  const told = await page.locator("#line").textContent();
  const [defaultWide] = await canvasSize(page);
  check(/^zembrak: .*settings\.ini.*playing with the default settings$/.test(told) && defaultWide > 640,
    "a broken settings file is told in one line and the defaults are played", `line "${told}", canvas width ${defaultWide}`);

  // The stage set the settings name, an installed one: its stages are played.
  await writeFile(page, settingsFile, "stages = masonry\n");
  await keepFiles(page);
  await reopen(page, `${server.url}?seed=1&lang=en`);
  await press(page, "z");
  await waitForFrame(page, (await currentFrame(page)) + 10);
  await press(page, "z");
  await waitForFrame(page, (await currentFrame(page)) + 10);
  // The recording names each stage by the bytes the game read for it: the set's, not the game's own.
  const stageLine = (text) => text.split("\n").find((line) => line.startsWith("data ./data/stage1.txt "));
  const setRun = await page.evaluate(() => Module.UTF8ToString(Module._zembrak_recording()));
  check(stageLine(setRun) !== undefined && stageLine(setRun) !== stageLine(ownRun),
    "the installed stage set the settings name is played in the page", `${stageLine(setRun)} against the game's own ${stageLine(ownRun)}`);

  // A stage file opened on the page is kept among the player's stages and played; downloaded, it is the same.
  await writeFile(page, settingsFile, "keep_last_run = on\n");
  await keepFiles(page);
  const stageFile = join(work, "quick one.txt");
  writeFileSync(stageFile, quickStage);
  await page.goto(`${server.url}?seed=1&lang=en`);
  await waitForFrame(page, 5);
  await Promise.all([page.waitForURL(/stage=/), page.setInputFiles("#open-stage", stageFile)]);
  await waitForFrame(page, 5);
  const quickUrl = page.url();
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download-stage")]);
  const downloaded = join(work, "downloaded-stage.txt");
  await download.saveAs(downloaded);
  check(download.suggestedFilename() === "quick one.txt" && readFileSync(downloaded, "utf8") === quickStage,
    "a stage file opened on the page is kept among the player's stages and downloads as it was", `${download.suggestedFilename()}`);
  await press(page, "z");
  await waitForFrame(page, (await currentFrame(page)) + 10);
  await press(page, "z");
  await waitForFrame(page, (await currentFrame(page)) + 10);
  await press(page, "z");
  await waitForFrame(page, (await currentFrame(page)) + 300, 60000);
  await keepFiles(page);
  const records = await listFolder(page, recordsFolder);
  await reopen(page, quickUrl);
  const kept = await listFolder(page, recordsFolder);
  check(records.some((name) => name.startsWith("stage-")) && kept.join() === records.join(),
    "the stage's record made in the page is kept across a reload", `before [${records}], after [${kept}]`);
  const last = await readFile(page, lastRun);
  if (last === null) {
    failures.push("the last run was not kept across a reload");
  } else {
    // Replayed headless on a data folder whose first stage is the page's own stage.
    const root = join(work, "quick-root");
    mkdirSync(root, { recursive: true });
    cpSync(join(gameRoot, "data"), join(root, "data"), { recursive: true });
    writeFileSync(join(root, "data", "stage1.txt"), quickStage);
    writeFileSync(join(work, "last.zrec"), last);
    try {
      execFileSync(replay, ["--root", root, "--input", join(work, "last.zrec")], { stdio: ["ignore", "ignore", "pipe"] });
      console.log("ok: the last run kept across a reload replays headless to its end");
    } catch (error) {
      failures.push(`the last run kept across a reload did not replay to its end: ${error.stderr}`);
    }
  }

  // The record watched from the records panel (F1, its eleventh entry in the page, the first row): the page
  // opens on the record's file and its stage in a window of its own, as the desktop starts a viewer.
  await reopen(page, quickUrl);
  await tap(page, "F1");
  for (let row = 0; row < 10; row++) await tap(page, "ArrowDown");
  await tap(page, "Enter");
  const [viewer] = await Promise.all([page.waitForEvent("popup", { timeout: 10000 }), tap(page, "Enter")]);
  await viewer.waitForFunction(() => window.Module && Module.zembrakEndedWith !== undefined, null, { timeout: 60000 });
  const verdict = await viewer.evaluate(() => Module.zembrakEndedWith.verdict);
  check(verdict.startsWith("The run ended where it was recorded") && /[?&]record=/.test(viewer.url()),
    "a record chosen in the records panel is watched in a page of its own", `${viewer.url()}: ${verdict}`);
  await viewer.close();
  await tap(page, "Escape");
  await tap(page, "Escape");

  // F2 on the title starts the game again as a run, as the desktop does by starting itself again: the page
  // opens again with run=1, and its run is recorded as one.
  await reopen(page, `${server.url}?seed=1&lang=en`);
  await Promise.all([page.waitForURL(/[?&]run=1/), page.keyboard.press("F2")]);
  await waitForFrame(page, 5);
  await press(page, "z");
  const again = await page.evaluate(() => Module.UTF8ToString(Module._zembrak_recording()));
  check(/^mode run$/m.test(again), "F2 on the title opens the page again as a run", `${page.url()}:\n${again.slice(0, 120)}`);

  // Hidden, the page may be closed without a word: the run so far is kept as the last run at once.
  await waitForFrame(page, (await currentFrame(page)) + 10);
  await press(page, "z");
  await waitForFrame(page, (await currentFrame(page)) + 30);
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await keepFiles(page);
  await reopen(page, `${server.url}?lang=en`);
  const hiddenRun = await readFile(page, lastRun);
  writeFileSync(join(work, "hidden.zrec"), hiddenRun ?? "");
  try {
    if (!/^mode run$/m.test(hiddenRun ?? "")) throw new Error(`the last run is not the run played: ${(hiddenRun ?? "none").slice(0, 120)}`);
    execFileSync(replay, ["--root", gameRoot, "--input", join(work, "hidden.zrec")], { stdio: ["ignore", "ignore", "pipe"] });
    console.log("ok: the run played when the page was hidden is kept as the last run, and replays headless to its end");
  } catch (error) {
    failures.push(`the run played when the page was hidden was not kept as the last run: ${error.stderr ?? error.message}`);
  }
} finally {
  await browser.close();
  await server.close();
}
endTest(failures, lines);
