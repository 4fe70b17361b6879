// The page played on a pad in the browser's standard layout (navigator.getGamepads answered by a pad of the
// test's own before the page starts): its buttons and its stick give the pad bits the desktop gives the same
// pad's, take the game into stage 1 as the keys do, and the frame after them equals zembrak-replay's of
// the page's recording.
// Usage: node pad_test.mjs SITE_DIR REPLAY_BINARY GAME_ROOT WORK_DIR
import { spawnSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { comparePictures, currentFrame, endTest, launch, openPage, serve, shotAt, waitForFrame } from "./page.mjs";
import { readPng } from "./png.mjs";

const [site, replay, root, work] = process.argv.slice(2);
const seed = 7;
const failures = [];

// A standard-layout pad the page finds plugged in when it starts; zembrakPad(change) moves its buttons and
// stick, stamping the change as a browser stamps a pad's new state.
function standardPad() {
  const pad = {
    id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard", timestamp: 1,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  navigator.getGamepads = () => [pad, null, null, null];
  window.zembrakPad = ({ button, down, axis, value }) => {
    if (button !== undefined) pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
    if (axis !== undefined) pad.axes[axis] = value;
    pad.timestamp += 1;
  };
}

// Holds the change for `frames` frames of the page, then undoes it.
async function hold(page, change, undo, frames) {
  await page.evaluate((c) => window.zembrakPad(c), change);
  await waitForFrame(page, (await currentFrame(page)) + frames);
  await page.evaluate((c) => window.zembrakPad(c), undo);
  await waitForFrame(page, (await currentFrame(page)) + 2);
}
const button = (page, number, frames) => hold(page, { button: number, down: true }, { button: number, down: false }, frames);

const server = await serve(site);
const browser = await launch();
try {
  const context = await browser.newContext();
  await context.addInitScript(standardPad);
  const page = await openPage(context, `${server.url}?seed=${seed}&dump=1`);
  await waitForFrame(page, 10);
  // Standard layout: button 0 is A, 8 Back (the desktop's button 7, the L bit); axis 0 the left stick's x.
  await button(page, 0, 3); // the title
  await waitForFrame(page, (await currentFrame(page)) + 10);
  await hold(page, { axis: 0, value: 0.3 }, { axis: 0, value: 0 }, 10); // inside the dead zone: nothing
  await button(page, 0, 3); // the stage select
  await waitForFrame(page, (await currentFrame(page)) + 20);
  await hold(page, { axis: 0, value: 1 }, { axis: 0, value: 0 }, 20);
  await button(page, 0, 2); // the launch
  await button(page, 8, 2);
  const frame = (await currentFrame(page)) + 30;
  const shown = await shotAt(page, frame);
  const { recording, dump } = await page.evaluate(() => ({
    recording: Module.UTF8ToString(Module._zembrak_recording()),
    dump: Module.UTF8ToString(Module._zembrak_dump()),
  }));
  // What the pad held, in the recording's words, in the order it held it.
  const held = recording.split("\n").filter((line) => /^\d+ /.test(line)).map((line) => line.split(" ")[1]).filter((b) => b !== "-" && b !== "Close");
  if (held.join(",") !== "A,A,Right,A,L")
    failures.push(`the pad's buttons and stick were not read as the desktop reads them: the page held ${held.join(",")}, not A,A,Right,A,L`);
  else console.log("ok: the pad's A, stick and Back give the desktop's A, Right and L, and its dead zone nothing");
  writeFileSync(join(work, "pad.zrec"), recording);
  const shot = join(work, "pad.png");
  const dumpPath = join(work, "pad.jsonl");
  const replayed = spawnSync(replay, ["--root", root, "--seed", String(seed), "--input", join(work, "pad.zrec"), "--dump", dumpPath, "--shot", `${frame}:${shot}`], { encoding: "utf8" });
  if (replayed.status !== 0) {
    failures.push(`the pad's run does not replay headless to its end: ${replayed.stderr}`);
  } else {
    const frames = readFileSync(dumpPath, "utf8").trim().split("\n").map((line) => JSON.parse(line));
    const last = frames.at(-1);
    // The launch put the ball out (mode 2), and L (Back) dropped it: lost, the next one on its way.
    if (last.Screen !== 1 || last.PaddleX <= 320 || !frames.some((f) => f.Screen === 1 && f.BallMode === 2) || last.BallMode !== 0 || last.RecoveryTimer <= 0)
      failures.push(`the pad did not take the game into stage 1, move the bar, launch the ball and drop it: ${JSON.stringify({ ...last, BlockGrid: undefined })}`);
    if (readFileSync(dumpPath, "utf8") !== dump) failures.push("the pad's run: the page's dump differs from the headless replay's");
    const { differing, first } = comparePictures(shown, readPng(shot));
    if (differing !== 0) failures.push(`the pad's run: frame ${frame} differs from the headless frame in ${differing} pixels, first ${first}`);
    else console.log(`ok: the pad took the game into stage 1, moved the bar, launched and dropped the ball; frame ${frame} and the dump equal zembrak-replay's`);
  }
} finally {
  await browser.close();
  await server.close();
}
endTest(failures);
