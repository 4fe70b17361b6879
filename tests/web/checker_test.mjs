// The stage checker the page runs in a Web Worker: the stage of the day chosen in the options is the one
// zembrak-stagecheck --day makes on the desktop for the same date, byte for byte, and is played; F6 in the
// editor gives the desktop checker's verdict on the same stage; a checker that cannot load leaves the game
// going. Prints how long the worker took, beside the desktop checker's time.
// Usage: node checker_test.mjs SITE_DIR STAGECHECK_BINARY GAME_ROOT WORK_DIR
import { spawnSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { currentFrame, endTest, launch, openPage, serve, waitForFrame } from "./page.mjs";

const [site, stagecheck, root, work] = process.argv.slice(2);
const data = root; // the folder that holds data/
const day = "2027-02-14";
const failures = [];
const check = (ok, what, detail) => {
  if (ok) console.log(`ok: ${what}`);
  else failures.push(`${what}: ${detail}`);
};

// Before the page's script: the clock at noon of `day` (and going on from there), and every worker the page
// starts seen: what it was handed, what it gave back and how long it took (kept across the page's reload).
function watchWorkers(noon) {
  const shift = noon - Date.now();
  const now = Date.now;
  Date.now = () => now() + shift;
  const PageWorker = window.Worker;
  window.zembrakWorkers = [];
  window.Worker = class extends PageWorker {
    constructor(url) {
      super(url);
      const seen = { url, started: performance.now() };
      window.zembrakWorkers.push(seen);
      const post = this.postMessage.bind(this);
      this.postMessage = (message) => { seen.call = message; post(message); };
      this.addEventListener("message", ({ data }) => { seen.end = data; seen.took = performance.now() - seen.started; sessionStorage.setItem("checkerTook", String(seen.took)); });
      this.addEventListener("error", () => { seen.failed = true; });
    }
  };
}

async function pageAt(browser, url) {
  const lines = [];
  const page = await openPage(browser, url, lines);
  return { page, lines };
}

async function tap(page, key) {
  await page.keyboard.press(key);
  await page.waitForTimeout(150);
}

// The desktop checker's run, in seconds and what it printed.
function desktop(args) {
  const start = process.hrtime.bigint();
  const run = spawnSync(stagecheck, args, { encoding: "utf8" });
  return { seconds: Number(process.hrtime.bigint() - start) / 1e9, status: run.status, out: run.stdout + run.stderr };
}

const server = await serve(site);
const browser = await launch();
try {
  const noon = new Date(`${day}T12:00:00`).getTime();
  const context = await browser.newContext();
  await context.addInitScript(watchWorkers, noon);

  // The stage of the day: F1, up from the first entry round to "Stage of the day", the third from the end.
  const { page } = await pageAt(context, `${server.url}?lang=en`);
  await waitForFrame(page, 20);
  check((await page.evaluate(() => window.zembrakWorkers.length)) === 0, "the checker is not loaded before it is asked for", "a worker ran at once");
  for (const key of ["F1", "ArrowUp", "ArrowUp", "ArrowUp"]) await tap(page, key);
  await Promise.all([page.waitForURL(/[?&]stage=/, { timeout: 60000 }), page.keyboard.press("Enter")]);
  const played = new URL(page.url()).searchParams.get("stage");
  await waitForFrame(page, 10);
  const workerDay = Number(await page.evaluate(() => sessionStorage.getItem("checkerTook"))) / 1000;
  const made = await page.evaluate((path) => Array.from(Module.FS.readFile(path)), played);
  const expected = join(work, "day.txt");
  const native = desktop(["--data", data, "--day", day, "--out", expected]);
  check(native.status === 0, `the desktop checker makes the stage of ${day}`, native.out);
  const same = Buffer.compare(Buffer.from(made), readFileSync(expected)) === 0;
  check(same && played.endsWith(`/daily/${day}.txt`),
    `the page plays the stage of ${day} that the desktop's zembrak-stagecheck --day makes, byte for byte`,
    `played ${played}, ${made.length} bytes against ${readFileSync(expected).length}`);
  await page.close();

  // F6 in the editor ("Make a stage", the options' last entry but one) on a block placed in a new stage.
  const { page: editor } = await pageAt(context, `${server.url}?lang=en`);
  await waitForFrame(editor, 20);
  for (const key of ["F1", "ArrowUp", "ArrowUp", "Enter", ..."mine", "Enter", "Space", "F6"]) await tap(editor, key);
  await editor.waitForFunction(() => window.zembrakWorkers.some((seen) => seen.end), null, { timeout: 60000 });
  const run = await editor.evaluate(() => {
    const seen = window.zembrakWorkers.find((s) => s.end);
    const stage = seen.call.args[seen.call.args.length - 1];
    const file = seen.call.files.find(([path]) => path === stage);
    return { args: seen.call.args, stage, bytes: Array.from(file[1]), report: seen.end.report, status: seen.end.status, took: seen.took };
  });
  const stageFile = join(work, "edit.txt");
  writeFileSync(stageFile, Buffer.from(run.bytes));
  const verdict = desktop(["--data", data, "--seeds", "3", stageFile]);
  const seedLines = (text) => text.split("\n").filter((line) => /^\s+seed \d+:/.test(line));
  check(seedLines(run.report).length === 3 && run.report.split(run.stage).join(stageFile) === verdict.out && run.status === verdict.status,
    "F6 in the page's editor gives the desktop checker's verdict on the same stage",
    `page (${run.status}):\n${run.report}\ndesktop (${verdict.status}):\n${verdict.out}`);
  await editor.close();

  // A checker whose module cannot be fetched: the day's stage is not made, the desktop's line for a checker
  // that broke down is told, and the game goes on.
  const broken = await browser.newContext();
  await broken.addInitScript(watchWorkers, noon + 86400000);
  await broken.route(/stagecheck\.wasm$/, (route) => route.fulfill({ status: 404, body: "" }));
  const { page: failing, lines } = await pageAt(broken, `${server.url}?lang=en`);
  await waitForFrame(failing, 20);
  for (const key of ["F1", "ArrowUp", "ArrowUp", "ArrowUp", "Enter"]) await tap(failing, key);
  await failing.waitForFunction(() => window.zembrakWorkers.some((seen) => seen.end || seen.failed), null, { timeout: 60000 });
  // The options hold the game while they are open: closed, it goes on.
  await tap(failing, "Escape");
  const before = await currentFrame(failing);
  await failing.waitForTimeout(500);
  const after = await currentFrame(failing);
  const ended = await failing.evaluate(() => window.zembrakWorkers[0].end);
  check(ended && !ended.exited && after > before && !/[?&]stage=/.test(failing.url()) && !lines.some((l) => l.startsWith("page error")) &&
    lines.some((l) => l.endsWith("no stage of the day: the stage maker was stopped")),
    "a checker that cannot load makes no stage and the game goes on",
    `worker gave ${JSON.stringify(ended)}, frames ${before} to ${after}, url ${failing.url()}, ${lines.join(" | ")}`);
  await broken.close();

  console.log(`the stage of the day: ${workerDay.toFixed(2)} s in the page's worker (its fetch included), ${native.seconds.toFixed(2)} s by the desktop checker; F6: ${(run.took / 1000).toFixed(2)} s against ${verdict.seconds.toFixed(2)} s`);
} finally {
  await browser.close();
  await server.close();
}
endTest(failures);
