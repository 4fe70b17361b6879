// Links that open a stage or a set in the page, made by zembrak-stagecheck --link: the page plays what the
// link holds, its frames and its recording equal zembrak-replay's of the same stages, and the run shared from
// it holds them; the editor shares its edit as it stands, the sets' list a set, the records a record's run;
// a link whose stage or set the game's reader refuses gets the desktop's own line, and a damaged, misfiled
// or oversized link one line of its own.
// Usage: node links_test.mjs SITE_DIR REPLAY_BINARY STAGECHECK_BINARY GAME_ROOT WORK_DIR
import { execFileSync, spawnSync } from "node:child_process";
import { cpSync, mkdirSync, readdirSync, readFileSync, symlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { deflateRawSync, inflateRawSync } from "node:zlib";
import { comparePictures, currentFrame, endTest, launch, openPage, serve, shotAt, waitForFrame } from "./page.mjs";
import { readPng } from "./png.mjs";

const [site, replay, stagecheck, root, work] = process.argv.slice(2);
const seed = 7;
const failures = [];
const masonry = join(root, "sets/masonry");

function linkOf(path) {
  return execFileSync(stagecheck, ["--link", path], { encoding: "utf8" }).trim();
}

// The fragment of a link holding `files` ([name, bytes]) packed as the game packs them.
function packedLink(kind, files) {
  const packed = Buffer.concat(files.flatMap(([name, bytes]) => [Buffer.from(`${name} ${Buffer.byteLength(bytes)}\n`), Buffer.from(bytes)]));
  return `#${kind}=${deflateRawSync(packed).toString("base64url")}`;
}

function setFiles(folder, name) {
  return readdirSync(folder).sort().map((file) => [`${name}/${file}`, readFileSync(join(folder, file))]);
}

async function press(page, down, up, frames) {
  await down();
  await waitForFrame(page, (await currentFrame(page)) + frames);
  await up();
  await waitForFrame(page, (await currentFrame(page)) + 2);
}
const key = (page, name, frames) => press(page, () => page.keyboard.down(name), () => page.keyboard.up(name), frames);

// Plays the page from the title into the stage the cursor is moved `down` rows to, the bar moved and the
// ball launched; then checks a frame, the recording and the dump against zembrak-replay's with `replayArgs`.
async function playAndCompare(what, page, down, replayArgs) {
  await waitForFrame(page, 10);
  await key(page, "z", 3);
  await waitForFrame(page, (await currentFrame(page)) + 10);
  for (let row = 0; row < down; row++) await key(page, "ArrowDown", 2);
  await key(page, "z", 3);
  await waitForFrame(page, (await currentFrame(page)) + 20);
  await key(page, "ArrowRight", 20);
  await key(page, "z", 2);
  const frame = (await currentFrame(page)) + 30;
  const shown = await shotAt(page, frame);
  const { recording, dump } = await page.evaluate(() => ({
    recording: Module.UTF8ToString(Module._zembrak_recording()),
    dump: Module.UTF8ToString(Module._zembrak_dump()),
  }));
  writeFileSync(join(work, "linked.zrec"), recording);
  const shot = join(work, "linked.png");
  const dumpPath = join(work, "linked.jsonl");
  // The recording names every stage's bytes: replayed whole, it ends where it was recorded only on the
  // same stages.
  const replayed = spawnSync(replay, [...replayArgs, "--seed", String(seed), "--input", join(work, "linked.zrec"), "--dump", dumpPath, "--shot", `${frame}:${shot}`], { encoding: "utf8" });
  if (replayed.status !== 0) {
    failures.push(`${what}: the page's recording does not replay headless on the linked stages: ${replayed.stderr}`);
    return;
  }
  const last = JSON.parse(readFileSync(dumpPath, "utf8").trim().split("\n").at(-1));
  if (last.Screen !== 1 || last.BallMode === 0) failures.push(`${what}: the keys did not take the game into play: ${JSON.stringify(last)}`);
  if (readFileSync(dumpPath, "utf8") !== dump) failures.push(`${what}: the page's dump differs from the headless replay's`);
  const { differing, first } = comparePictures(shown, readPng(shot));
  if (differing !== 0) failures.push(`${what}: frame ${frame} differs from the headless frame in ${differing} pixels, first ${first}`);
  else console.log(`ok: ${what}: frame ${frame}, its recording and its dump equal zembrak-replay's`);
}

// "Share this run" on a page playing a linked stage or set: the link it gives holds the stages with the
// run, and watched in a page of its own the run ends where it was shared.
async function shareAndWatch(what, browser, page) {
  await page.click("#share");
  const link = await page.evaluate(() => window.zembrakSharedLink);
  const parts = new URL(link).hash.slice(1).split("&").map((part) => part.split("=")[0]).join("&");
  const watcher = await browser.newPage();
  await watcher.goto(link.replace("#", "?speed=16#"));
  await watcher.waitForFunction(() => window.Module && Module.zembrakEndedWith !== undefined, null, { timeout: 60000 });
  const verdict = await watcher.evaluate(() => Module.zembrakEndedWith.verdict);
  await watcher.close();
  if (!verdict.startsWith("The run ended where it was recorded")) failures.push(`${what}: its shared run (#${parts}): ${verdict}`);
  else console.log(`ok: ${what}: "Share this run" gives #${parts}, watched to where it was shared: ${verdict}`);
}

// The page's one line when it refuses the link `fragment`.
async function refusal(browser, fragment) {
  const page = await browser.newPage();
  await page.goto(`${server.url}${fragment}`);
  await page.waitForFunction(() => window.Module && Module.zembrakEndedWith !== undefined, null, { timeout: 30000 });
  const told = await page.evaluate(() => ({ verdict: Module.zembrakEndedWith.verdict, line: document.getElementById("line").textContent }));
  await page.close();
  return told.line === told.verdict ? told.line : `${told.line} (ended with: ${told.verdict})`;
}

const server = await serve(site);
const browser = await launch();
try {
  // A stage of the set's, played as stage 1: the headless game reads it from a data folder where it is
  // stage1.txt, the rest of the data the game's own.
  const stage = join(masonry, "stage2.txt");
  const stageRoot = join(work, "stage-root");
  mkdirSync(join(stageRoot, "data"), { recursive: true });
  for (const file of readdirSync(join(root, "data"))) {
    if (file !== "stage1.txt") symlinkSync(join(root, "data", file), join(stageRoot, "data", file));
  }
  cpSync(stage, join(stageRoot, "data/stage1.txt"));
  const stageLink = linkOf(stage);
  const stagePage = await openPage(browser, `${server.url}?seed=${seed}&dump=1${stageLink}`);
  await playAndCompare(`a stage's link (${stageLink.length} characters)`, stagePage, 0, ["--root", stageRoot]);
  await shareAndWatch("a linked stage", browser, stagePage);
  await stagePage.close();

  // A set, its second stage played.
  const setLink = linkOf(masonry);
  const setPage = await openPage(browser, `${server.url}?seed=${seed}&dump=1${setLink}`);
  await playAndCompare(`a set's link (${setLink.length} characters), its second stage`, setPage, 1, ["--root", root, "--stages", masonry]);
  await shareAndWatch("a linked set", browser, setPage);
  await setPage.close();

  // The editor's Ctrl+L: the link of the edit as it stands, a block placed and not saved. "Make a stage" is
  // the options' last entry but one (Up wraps round from the first).
  const editor = await openPage(browser, `${server.url}?lang=en`);
  await waitForFrame(editor, 20);
  const tap = async (key) => { await editor.keyboard.press(key); await editor.waitForTimeout(150); };
  for (const key of ["F1", "ArrowUp", "ArrowUp", "Enter", ..."mine", "Enter", "Space", "Control+L"]) await tap(key);
  const edited = await editor.evaluate(() => window.zembrakSharedLink);
  await editor.close();
  const shared = edited ? /#stage=([A-Za-z0-9_-]+)$/.exec(edited) : null;
  const packed = shared ? inflateRawSync(Buffer.from(shared[1], "base64url")).toString("latin1") : "";
  const rows = packed.replace(/^mine\.txt \d+\n/, "").split(/\r?\n/).filter((row) => row);
  if (!packed.startsWith("mine.txt ") || rows.length !== 15 || rows[0] !== "1" + "0".repeat(25) || rows.slice(1).some((row) => row !== "0".repeat(26)))
    failures.push(`the editor's Ctrl+L did not give the link of the edit as it stands: ${edited} holds ${JSON.stringify(packed)}`);
  else console.log(`ok: the editor's Ctrl+L gives the link of the edit as it stands, not saved (${shared[0].length} characters)`);

  // S in the stage sets' list on an installed set: the link the desktop makes of the same folder.
  const lister = await openPage(browser, `${server.url}?lang=en`);
  await waitForFrame(lister, 20);
  // The stages' entry is the fourth from the last (Up wraps round from the first); Masonry the first set.
  for (const name of ["F1", "ArrowUp", "ArrowUp", "ArrowUp", "ArrowUp", "Enter", "ArrowDown", "s"]) {
    await lister.keyboard.press(name);
    await lister.waitForTimeout(150);
  }
  const listed = await lister.evaluate(() => window.zembrakSharedLink);
  await lister.close();
  if (!listed || !listed.endsWith(setLink)) failures.push(`the sets' S did not give Masonry's link as the desktop makes it: ${listed}`);
  else console.log("ok: the sets' S gives an installed set's link, the one zembrak-stagecheck --link makes of it");

  // A record's S in the records panel: a stage of the player's own cleared in the page, its record's run
  // shared with its stage, watched to its end in a page of its own.
  const quickStage = [...Array(15).keys()].map((row) => (row === 8 ? "00".repeat(6) + "05" + "00".repeat(6) : "00".repeat(13))).join("\n") + "\n";
  const quick = "/home/web_user/.local/share/zembrak/stages/quick.txt";
  const player = await openPage(browser, `${server.url}?lang=en`);
  await waitForFrame(player, 5);
  await player.evaluate(([path, text]) => {
    Module.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
    Module.FS.writeFile(path, text);
    return Module.zembrakKeepFiles();
  }, [quick, quickStage]);
  await player.goto(`${server.url}?seed=1&lang=en&stage=${quick}`);
  await waitForFrame(player, 5);
  for (let press = 0; press < 3; press++) {
    await key(player, "z", 3); // the title, the stage select, the launch straight up
    await waitForFrame(player, (await currentFrame(player)) + 10);
  }
  await waitForFrame(player, (await currentFrame(player)) + 300, 60000);
  // The options' eleventh entry is the records; Up from their first row wraps round to the last, the stage's.
  const tapPlayer = async (name) => { await player.keyboard.press(name); await player.waitForTimeout(150); };
  for (const name of ["F1", ...Array(10).fill("ArrowDown"), "Enter", "ArrowUp", "s"]) await tapPlayer(name);
  const recordLink = await player.evaluate(() => window.zembrakSharedLink);
  await player.close();
  if (!recordLink || !/#stage=[^&]+&run=/.test(recordLink)) {
    failures.push(`the records' S did not give a link to the record's run with its stage: ${recordLink}`);
  } else {
    const watcher = await browser.newPage();
    await watcher.goto(recordLink.replace("#", "?speed=16#"));
    await watcher.waitForFunction(() => window.Module && Module.zembrakEndedWith !== undefined, null, { timeout: 60000 });
    const verdict = await watcher.evaluate(() => Module.zembrakEndedWith.verdict);
    await watcher.close();
    if (!verdict.startsWith("The run ended where it was recorded")) failures.push(`the record's shared link: ${verdict}`);
    else console.log(`ok: the records' S gives the record's run with its stage, watched to its end: ${verdict}`);
  }

  // A stage or set the game's reader refuses: the page says what the desktop says of the same files.
  const bad = readFileSync(stage, "latin1").replace(/^(.{30})0/s, "$1x");
  const broken = join(work, "broken");
  mkdirSync(broken, { recursive: true });
  writeFileSync(join(broken, "bad stage.txt"), bad, "latin1");
  cpSync(masonry, join(broken, "shortset"), { recursive: true });
  writeFileSync(join(broken, "shortset/stage5.txt"), bad, "latin1");
  cpSync(masonry, join(broken, "noeight"), { recursive: true });
  const noEight = setFiles(join(broken, "noeight"), "noeight").filter(([name]) => !name.endsWith("stage8.txt"));
  for (const [what, fragment, onDisk] of [
    ["a stage that does not read", packedLink("stage", [["bad stage.txt", bad]]), "bad stage.txt"],
    ["a set with a stage that does not read", packedLink("set", setFiles(join(broken, "shortset"), "shortset")), "shortset"],
    ["a set without its eighth stage", packedLink("set", noEight), null],
  ]) {
    const told = await refusal(browser, fragment);
    let expected = /linked\/noeight\/stage8\.txt/;
    if (onDisk) {
      const desktop = spawnSync(stagecheck, ["--link", join(broken, onDisk)], { encoding: "utf8" });
      expected = desktop.stderr.trim().replace(`zembrak-stagecheck: ${broken}/`, "zembrak: linked/");
    }
    if (expected instanceof RegExp ? !expected.test(told) || !told.startsWith("zembrak: ") : told !== expected)
      failures.push(`${what}: the page said "${told}", not ${expected}`);
    else console.log(`ok: ${what} is refused as the desktop refuses it: ${told}`);
  }

  // Links that are not a stage's or a set's as the game makes them.
  for (const [what, fragment, expected] of [
    ["a damaged set's link", setLink.slice(0, 5 + 4 * Math.floor((setLink.length - 5) / 8)), /^This link to a set cannot be opened: it is cut short or damaged\.$/],
    ["an oversized stage's link", "#stage=" + "A".repeat(70000), /^This link to a stage cannot be opened: it is longer than a stage's link may be\.$/],
    ["a link that swells past what a link may hold", packedLink("stage", [["big.txt", "0".repeat(2 << 20)]]), /^This link to a stage cannot be opened: it holds more than a stage's link may\.$/],
    ["a set's link with a file outside its folder", packedLink("set", [...setFiles(masonry, "masonry"), ["../stage1.txt", bad]]), /^This link to a set cannot be opened: its files are not packed as a set's link packs them\.$/],
    ["a link with its run before its stage", `${setLink.replace("#set=", "#run=")}&${stageLink.slice(1)}`, /^This link to a run cannot be opened: it is not written as a run's link is\.$/],
    ["a stage's link with two stages", packedLink("stage", [["a.txt", bad], ["b.txt", bad]]), /^This link to a stage cannot be opened: its files are not packed as a stage's link packs them\.$/],
    ["a stage's link that says a file is longer than it is", packedLink("stage", [["a.txt", bad]]).slice(0, 7) + deflateRawSync("a.txt 999\n000").toString("base64url"), /its files are not packed as a stage's link packs them/],
  ]) {
    const told = await refusal(browser, fragment);
    if (!expected.test(told)) failures.push(`${what} was not refused in one line: ${told}`);
    else console.log(`ok: ${what} is refused: ${told}`);
  }
} finally {
  await browser.close();
  await server.close();
}
endTest(failures);
