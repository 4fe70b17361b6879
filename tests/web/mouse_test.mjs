// The mouse in the page as on the desktop, through the surround and whatever size the page's style shows the
// canvas at: a click on a line of the stage select chooses that stage, and on a stage the bar comes under
// the pointer. What the mouse pressed is in the page's recording, which replays headless to its end.
// Usage: node mouse_test.mjs SITE_DIR REPLAY_BINARY GAME_ROOT WORK_DIR
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { currentFrame, endTest, launch, openPage, serve, waitForFrame } from "./page.mjs";

const [site, replay, root, work] = process.argv.slice(2);
const failures = [];
const server = await serve(site);
const browser = await launch();
const lines = [];
try {
  const page = await openPage(browser, `${server.url}?seed=3&dump=1&lang=en`, lines);
  await waitForFrame(page, 10);
  // The canvas shown at one and a half times its size: the pointer is read back through the scale.
  await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    canvas.style.width = `${canvas.width * 1.5}px`;
    canvas.style.height = `${canvas.height * 1.5}px`;
  });
  const field = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    return { left: box.left, top: box.top, scale: box.width / canvas.width };
  });
  const fieldAt = await page.evaluate(() => new Promise((resolve) => {
    const before = window.zembrakOnFrame;
    window.zembrakOnFrame = (frame, x, y) => { before(frame, x, y); window.zembrakOnFrame = before; resolve({ x, y }); };
  }));
  // The page's point over frame pixel (x, y).
  const over = (x, y) => [field.left + (fieldAt.x + x + 0.5) * field.scale, field.top + (fieldAt.y + y + 0.5) * field.scale];
  const dumpLast = async () => {
    const dump = await page.evaluate(() => Module.UTF8ToString(Module._zembrak_dump()));
    return JSON.parse(dump.trim().split("\n").at(-1));
  };

  // The title: the left button is A while it is held.
  await page.mouse.move(...over(100, 300));
  await page.mouse.down();
  await waitForFrame(page, (await currentFrame(page)) + 3);
  await page.mouse.up();
  await waitForFrame(page, (await currentFrame(page)) + 20);
  // The stage select's lines are 16 pixels high from the top: the third is stage 3.
  await page.mouse.move(...over(40, 2 * 16 + 8));
  await page.mouse.click(...over(40, 2 * 16 + 8));
  await waitForFrame(page, (await currentFrame(page)) + 40);
  const started = await dumpLast();
  if (started.Screen !== 1 || started.MenuCursor !== 2) failures.push(`a click on the third line did not start stage 3: ${JSON.stringify({ Screen: started.Screen, MenuCursor: started.MenuCursor })}`);
  else console.log("ok: a click on the stage select's third line starts stage 3");
  // On the stage the bar comes under the pointer, once the pointer moves, to within the dead zone (4).
  await page.mouse.move(...over(500, 400));
  await page.mouse.move(...over(520, 400));
  await waitForFrame(page, (await currentFrame(page)) + 90);
  const steered = await dumpLast();
  if (Math.abs(steered.PaddleX - 520) > 4) failures.push(`the bar did not come under the pointer at frame column 520: it is at ${steered.PaddleX}`);
  else console.log(`ok: the bar comes under the pointer (column ${steered.PaddleX} under 520)`);
  const recording = await page.evaluate(() => Module.UTF8ToString(Module._zembrak_recording()));
  writeFileSync(join(work, "mouse.zrec"), recording);
  try {
    execFileSync(replay, ["--root", root, "--input", join(work, "mouse.zrec")], { stdio: ["ignore", "ignore", "pipe"] });
    console.log("ok: the run the mouse played replays headless to its end");
  } catch (error) {
    failures.push(`the run the mouse played did not replay headless to its end: ${error.stderr}`);
  }
} finally {
  await browser.close();
  await server.close();
}
endTest(failures, lines);
