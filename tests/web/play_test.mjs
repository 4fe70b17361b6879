// The page against the headless game: its first frame, the stage select and a frame after keys took it into
// stage 1, each equal pixel for pixel to zembrak-replay's of the same seed and buttons; the page's recording
// of that run replays headless to the same end and the same dump; and a recording made headless, watched
// in the page, ends where it was recorded (a tampered one is told not to). An effect reaches the speakers.
// Usage: node play_test.mjs SITE_DIR REPLAY_BINARY STAGECHECK_BINARY GAME_ROOT WORK_DIR
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { comparePictures, currentFrame, endTest, launch, loudest, openPage, resetLoudest, serve, shotAt, tapAudio, waitForFrame } from "./page.mjs";
import { readPng } from "./png.mjs";

const [site, replay, stagecheck, root, work] = process.argv.slice(2);
const seed = 7;
const failures = [];

// zembrak-replay's pictures of `frames` with the buttons of `input` (a script or a recording; none when
// null), optionally its dump. A recording replayed whole must end where it was recorded, or this throws.
function replayShots(frames, { input = null, dumpPath = null, whole = false } = {}) {
  const args = ["--root", root, "--seed", String(seed)];
  if (!whole) args.push("--frames", String(Math.max(...frames) + 1));
  if (input !== null) {
    writeFileSync(join(work, "input.zrec"), input);
    args.push("--input", join(work, "input.zrec"));
  }
  if (dumpPath) args.push("--dump", dumpPath);
  for (const frame of frames) args.push("--shot", `${frame}:${join(work, `replay-${frame}.png`)}`);
  execFileSync(replay, args, { stdio: ["ignore", "ignore", "inherit"] });
  return frames.map((frame) => readPng(join(work, `replay-${frame}.png`)));
}

// Watches `text` as a recording in a page of its own, 16 frames an animation frame; its verdict line. With
// `link`, the page opens that address (speed=16 put in) instead.
async function watch(browser, text, link = null) {
  const page = await browser.newPage();
  await page.route("**/watched.zrec", (route) => route.fulfill({ body: text, contentType: "text/plain" }));
  await page.goto(link ? link.replace("#", "?speed=16#") : `${server.url}?watch=watched.zrec&speed=16`);
  await page.waitForFunction(() => Module.zembrakEndedWith !== undefined, null, { timeout: 120000 });
  const verdict = await page.evaluate(() => Module.zembrakEndedWith.verdict);
  await page.close();
  return verdict;
}

function expectSame(what, page, headless) {
  const { differing, first } = comparePictures(page, headless);
  if (differing !== 0) failures.push(`${what}: ${differing} pixels differ from the headless frame, first ${first}`);
  else console.log(`ok: ${what} equals the headless frame`);
}

// Holds `key` for `frames` frames of the page, then lets it go.
async function press(page, key, frames) {
  await page.keyboard.down(key);
  await waitForFrame(page, (await currentFrame(page)) + frames);
  await page.keyboard.up(key);
  await waitForFrame(page, (await currentFrame(page)) + 2);
}

const server = await serve(site);
const browser = await launch();
const lines = [];
try {
  // In the game's own lettering, as zembrak-replay draws it, whatever the browser's language.
  const page = await openPage(browser, `${server.url}?seed=${seed}&dump=1&lang=ja`, lines);
  expectSame("the first frame", await shotAt(page, 0), replayShots([0])[0]);

  // Title, then the stage select (its lines drawn in the page's cut font), then stage 1, the bar moved
  // right and the ball launched.
  await waitForFrame(page, 10);
  // The title is silent while tunes are not the page's; the press's effect must reach the speakers.
  if (!(await tapAudio(page))) failures.push("the page has no running audio output");
  await new Promise((resolve) => setTimeout(resolve, 500));
  const silence = await loudest(page);
  if (silence !== 0) failures.push(`the title is not silent: samples up to ${silence}`);
  await resetLoudest(page);
  await press(page, "z", 3);
  await new Promise((resolve) => setTimeout(resolve, 300));
  const effect = await loudest(page);
  if (effect < 0.05) failures.push(`the effect of Z on the title was not heard: samples up to ${effect}`);
  else console.log(`ok: the title is silent and the effect of Z is heard (samples up to ${effect.toFixed(2)})`);
  const selectFrame = (await currentFrame(page)) + 10;
  const select = await shotAt(page, selectFrame);
  await press(page, "z", 3);
  await waitForFrame(page, (await currentFrame(page)) + 20);
  await press(page, "ArrowRight", 20);
  await press(page, "z", 2);
  const frame = (await currentFrame(page)) + 30;
  const shown = await shotAt(page, frame);
  // The recording and the dump of the same frames: nothing runs while the page answers.
  const { recording, dump } = await page.evaluate(() => ({
    recording: Module.UTF8ToString(Module._zembrak_recording()),
    dump: Module.UTF8ToString(Module._zembrak_dump()),
  }));
  const dumpPath = join(work, "dump.jsonl");
  let headlessSelect, headless;
  try {
    [headlessSelect, headless] = replayShots([selectFrame, frame], { input: recording, dumpPath, whole: true });
    console.log("ok: the page's recording replays headless to the end it recorded");
  } catch (error) {
    failures.push(`the page's recording did not replay headless to its end (${error.message}):\n${recording}`);
    [headlessSelect, headless] = replayShots([selectFrame, frame], { input: recording, dumpPath });
  }
  expectSame(`frame ${selectFrame}, the stage select and its text`, select, headlessSelect);
  const headlessDump = readFileSync(dumpPath, "utf8");
  if (headlessDump !== dump) {
    const pageLines = dump.split("\n"), replayLines = headlessDump.split("\n");
    const at = pageLines.findIndex((line, i) => line !== replayLines[i]);
    failures.push(`the page's dump differs from the headless replay's at line ${at + 1}:\n page   ${pageLines[at]}\n replay ${replayLines[at]}`);
  } else {
    console.log(`ok: the page's dump of ${dump.split("\n").length - 1} frames equals the headless replay's`);
  }
  const last = JSON.parse(headlessDump.trim().split("\n").at(-1));
  // The keys must have taken the game into play with the ball launched, or the frames prove little.
  if (last.Screen !== 1 || last.BallMode === 0 || last.PaddleX <= 320)
    failures.push(`the keys did not take the game into stage 1 with the bar moved and the ball out: ${JSON.stringify({ Screen: last.Screen, BallMode: last.BallMode, PaddleX: last.PaddleX })}; recording:\n${recording}`);
  expectSame(`frame ${frame}, in stage 1 after the keys`, shown, headless);

  // "Share this run" gives a link that holds the run; opened, it plays the run to where it was shared.
  await page.click("#share");
  await page.waitForFunction(() => window.zembrakSharedLink !== undefined, null, { timeout: 10000 });
  const link = await page.evaluate(() => window.zembrakSharedLink);
  // "Download this run" saves a recording zembrak-replay plays to its end.
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download")]);
  const downloaded = join(work, "downloaded.zrec");
  await download.saveAs(downloaded);
  try {
    execFileSync(replay, ["--root", root, "--input", downloaded], { stdio: ["ignore", "ignore", "pipe"] });
    console.log("ok: the downloaded run replays headless to its end");
  } catch (error) {
    failures.push(`the downloaded run did not replay to its end: ${error.stderr}`);
  }
  await page.close();
  // Opening that file in a page watches it there.
  const opener = await browser.newPage();
  await opener.goto(server.url);
  await opener.waitForFunction(() => Module.calledRun === true, null, { timeout: 30000 });
  await opener.setInputFiles("#open", downloaded);
  await opener.waitForFunction(() => window.Module && Module.zembrakEndedWith !== undefined, null, { timeout: 60000 });
  const opened = await opener.evaluate(() => Module.zembrakEndedWith.verdict);
  if (!opened.startsWith("The run ended where it was recorded")) failures.push(`a recording opened in the page: ${opened}`);
  else console.log(`ok: a recording opened in the page is watched: ${opened}`);
  await opener.close();
  const shared = await watch(browser, "", link);
  if (!shared.startsWith("The run ended where it was recorded")) failures.push(`the shared link (${link.length} characters): ${shared}`);
  else console.log(`ok: the run's shared link (${link.length} characters) plays it: ${shared}`);
  for (const [what, fragment, expected] of [
    ["a damaged link", "#run=" + link.split("#run=")[1].slice(0, 40), /cut short or damaged/],
    ["a link not written as a run's", "#run=abc$def", /not written as a run's link is/],
    ["an oversized link", "#run=" + "A".repeat(70000), /longer than a run's link may be/],
  ]) {
    const told = await watch(browser, "", `${server.url}${fragment}`);
    if (!expected.test(told)) failures.push(`${what} was not refused in one line: ${told}`);
    else console.log(`ok: ${what} is refused: ${told}`);
  }

  // A run recorded headless, with the desktop's rules and C library: the autoplayer clearing stage 1.
  const desktopRecording = join(work, "desktop.zrec");
  execFileSync(stagecheck, ["--data", root, "--seeds", "1", "--record", desktopRecording, join(root, "data/stage1.txt")], { stdio: "ignore" });
  const text = readFileSync(desktopRecording, "utf8");
  const verdict = await watch(browser, text);
  if (!verdict.startsWith("The run ended where it was recorded")) failures.push(`a desktop recording watched in the page: ${verdict}`);
  else console.log(`ok: a desktop recording watched in the page: ${verdict}`);
  const tampered = text.replace(/^end (\d+) [0-9a-f]+$/m, "end $1 0123456789abcdef");
  const told = await watch(browser, tampered);
  if (!told.includes("it was recorded to end")) failures.push(`a recording whose end was changed was not told apart: ${told}`);
  else console.log("ok: a recording whose end was changed is told not to end where it says");
  // Refused in one line, as the desktop refuses a broken file: a cut recording, another stage's.
  for (const [what, broken, expected] of [
    ["a recording cut short", text.slice(0, text.length / 2), /^zembrak: .*watched\.zrec/],
    ["a recording of another stage", text.replace(/^(data \.\/data\/stage1\.txt) [0-9a-f]+$/m, "$1 0000000000000000"), /stage1\.txt holds other bytes/],
  ]) {
    const line = await watch(browser, broken);
    if (!expected.test(line) || line.includes("\n")) failures.push(`${what} was not refused in one line: ${line}`);
    else console.log(`ok: ${what} is refused: ${line}`);
  }
} finally {
  await browser.close();
  await server.close();
}
endTest(failures, lines);
