// The page measured in headless Chromium on 127.0.0.1: the time from opening it (cold cache) to its first
// frame, then frames a second and CPU in play, the browser's processes together and the page's own.
// Usage: node web_bench.mjs SITE_DIR [ROUNDS]   (run from the web tests' driver folder, for playwright-core)
import { readFileSync, readdirSync } from "node:fs";
import { launch, openPage, serve, waitForFrame, currentFrame } from "./page.mjs";

const [site, roundsArg] = process.argv.slice(2);
const rounds = Number(roundsArg ?? 5);
const tick = 100; // USER_HZ
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// CPU ticks (user + system) of every process whose command line holds `mark`, and of the renderers among them.
function cpuTicks(mark) {
  let all = 0, renderers = 0;
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const cmdline = readFileSync(`/proc/${pid}/cmdline`, "latin1");
      if (!cmdline.includes(mark)) continue;
      const fields = readFileSync(`/proc/${pid}/stat`, "latin1").split(") ")[1].split(" ");
      const ticks = Number(fields[11]) + Number(fields[12]);
      all += ticks;
      if (cmdline.includes("--type=renderer")) renderers += ticks;
    } catch {}
  }
  return { all, renderers };
}

const server = await serve(site);
const firstFrames = [];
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
  await browser.close();
}

const mark = "--user-data-dir"; // every process of the one browser left running carries its profile
const browser = await launch();
const page = await openPage(browser, `${server.url}?seed=1`);
await waitForFrame(page, 30);
for (const key of ["z", "z", "ArrowRight", "z"]) {
  await page.keyboard.down(key);
  await waitForFrame(page, (await currentFrame(page)) + (key === "ArrowRight" ? 20 : 3));
  await page.keyboard.up(key);
  await waitForFrame(page, (await currentFrame(page)) + 20);
}
const seconds = 10;
const before = cpuTicks(mark), frameBefore = await currentFrame(page), start = Date.now();
await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
const after = cpuTicks(mark), frameAfter = await currentFrame(page), elapsed = (Date.now() - start) / 1000;
await browser.close();
await server.close();

const percent = (ticks) => ((100 * ticks) / tick / elapsed).toFixed(1);
console.log(`first frame after opening, cold cache: median ${median(firstFrames).toFixed(0)} ms (${firstFrames.map((ms) => ms.toFixed(0)).join(", ")})`);
console.log(`in play: ${((frameAfter - frameBefore) / elapsed).toFixed(1)} frames a second over ${elapsed.toFixed(1)} s`);
console.log(`in play: CPU ${percent(after.all - before.all)} % of a core for the whole browser, ${percent(after.renderers - before.renderers)} % for the page's renderer`);
