// The page against the headless game: its first frame, and the frame after keys took it into stage 1,
// each equal pixel for pixel to zembrak-replay's of the same seed and the same buttons.
// Usage: node play_test.mjs SITE_DIR REPLAY_BINARY GAME_ROOT WORK_DIR
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { comparePictures, currentFrame, launch, openPage, serve, shotAt, waitForFrame } from "./page.mjs";
import { readPng } from "./png.mjs";

const [site, replay, root, work] = process.argv.slice(2);
const seed = 7;
const failures = [];

// zembrak-replay's pictures of `frames`, of the same seed and the buttons of `script` (none when null).
function replayShots(frames, script = null, dumpPath = null) {
  const args = ["--root", root, "--seed", String(seed), "--frames", String(Math.max(...frames) + 1)];
  if (script !== null) {
    writeFileSync(join(work, "input.txt"), script);
    args.push("--input", join(work, "input.txt"));
  }
  if (dumpPath) args.push("--dump", dumpPath);
  for (const frame of frames) args.push("--shot", `${frame}:${join(work, `replay-${frame}.png`)}`);
  execFileSync(replay, args, { stdio: ["ignore", "ignore", "inherit"] });
  return frames.map((frame) => readPng(join(work, `replay-${frame}.png`)));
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
  const page = await openPage(browser, `${server.url}?seed=${seed}`, lines);
  expectSame("the first frame", await shotAt(page, 0), replayShots([0])[0]);

  // Title, then the stage select (its lines drawn in the page's cut font), then stage 1, the bar moved
  // right and the ball launched.
  await waitForFrame(page, 10);
  await press(page, "z", 3);
  const selectFrame = (await currentFrame(page)) + 10;
  const select = await shotAt(page, selectFrame);
  await press(page, "z", 3);
  await waitForFrame(page, (await currentFrame(page)) + 20);
  await press(page, "ArrowRight", 20);
  await press(page, "z", 2);
  const frame = (await currentFrame(page)) + 30;
  const shown = await shotAt(page, frame);
  const script = await page.evaluate(() => Module.UTF8ToString(Module._zembrak_input_script()));
  const dumpPath = join(work, "dump.jsonl");
  const [headlessSelect, headless] = replayShots([selectFrame, frame], script, dumpPath);
  expectSame(`frame ${selectFrame}, the stage select and its text`, select, headlessSelect);
  const last = JSON.parse(readFileSync(dumpPath, "utf8").trim().split("\n").at(-1));
  // The keys must have taken the game into play with the ball launched, or the frames prove little.
  if (last.Screen !== 1 || last.BallMode === 0 || last.PaddleX <= 320)
    failures.push(`the keys did not take the game into stage 1 with the bar moved and the ball out: ${JSON.stringify({ Screen: last.Screen, BallMode: last.BallMode, PaddleX: last.PaddleX })}; script:\n${script}`);
  expectSame(`frame ${frame}, in stage 1 after the keys`, shown, headless);
} finally {
  await browser.close();
  await server.close();
}
if (failures.length) {
  console.error(failures.map((f) => `FAIL: ${f}`).join("\n"));
  console.error(`the page's console:\n${lines.join("\n")}`);
  process.exit(1);
}
