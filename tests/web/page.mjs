// The game's page for the tests: served from its folder on 127.0.0.1, opened in headless Chromium, its
// canvas read back at the frames asked for.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { chromium } from "playwright-core";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json" };

// A static server for `folder` on a free port of 127.0.0.1: { url, close }.
export async function serve(folder) {
  const server = createServer(async (request, response) => {
    let path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    if (path.endsWith("/")) path += "index.html";
    try {
      const body = await readFile(join(folder, path));
      response.writeHead(200, { "Content-Type": types[extname(path)] ?? "application/octet-stream", "Cache-Control": "no-store" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((resolve) => server.close(resolve)) };
}

export async function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required"],
  });
}

// Before the page's own script: keeps each frame's number, and of any frame in `wanted` the game's 640 x 480
// frame as the canvas shows it (inside the surround, where the page draws one).
function watchFrames() {
  window.zembrakShots = {};
  window.zembrakWanted = new Set([0]);
  window.zembrakLastFrame = -1;
  window.zembrakOnFrame = (frame, x, y) => {
    window.zembrakLastFrame = frame;
    window.zembrakCanvasSize = [document.getElementById("canvas").width, document.getElementById("canvas").height];
    if (!window.zembrakWanted.has(frame)) return;
    const canvas = { width: 640, height: 480 };
    const rgba = document.getElementById("canvas").getContext("2d").getImageData(x, y, canvas.width, canvas.height).data;
    const rgb = new Uint8Array((rgba.length / 4) * 3);
    for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
      rgb[j] = rgba[i]; rgb[j + 1] = rgba[i + 1]; rgb[j + 2] = rgba[i + 2];
    }
    let text = "";
    for (let i = 0; i < rgb.length; i += 0x8000) text += String.fromCharCode(...rgb.subarray(i, i + 0x8000));
    window.zembrakShots[frame] = { width: canvas.width, height: canvas.height, rgb: btoa(text) };
  };
}

// Opens the page; `lines` collects what it prints to its console.
export async function openPage(browser, url, lines = []) {
  const page = await browser.newPage();
  page.on("console", (message) => lines.push(message.text()));
  page.on("pageerror", (error) => lines.push(`page error: ${error.message}`));
  await page.addInitScript(watchFrames);
  await page.goto(url);
  return page;
}

export async function waitForFrame(page, frame, timeout = 30000) {
  await page.waitForFunction((f) => window.zembrakLastFrame >= f, frame, { timeout });
}

export async function currentFrame(page) {
  return page.evaluate(() => window.zembrakLastFrame);
}

// The canvas as frame `frame` left it: asked for ahead, then waited for. { width, height, rgb }.
export async function shotAt(page, frame) {
  await page.evaluate((f) => window.zembrakWanted.add(f), frame);
  await page.waitForFunction((f) => f in window.zembrakShots, frame, { timeout: 30000 });
  const shot = await page.evaluate((f) => window.zembrakShots[f], frame);
  return { width: shot.width, height: shot.height, rgb: Buffer.from(shot.rgb, "base64") };
}

// The number of pixels that differ, and the first of them, between two { width, height, rgb }.
export function comparePictures(a, b) {
  if (a.width !== b.width || a.height !== b.height) return { differing: -1, first: `sizes ${a.width}x${a.height} and ${b.width}x${b.height}` };
  let differing = 0, first = "";
  for (let i = 0; i < a.width * a.height; i++) {
    const p = a.rgb.subarray(i * 3, i * 3 + 3), q = b.rgb.subarray(i * 3, i * 3 + 3);
    if (p[0] !== q[0] || p[1] !== q[1] || p[2] !== q[2]) {
      if (!differing) first = `(${i % a.width}, ${Math.floor(i / a.width)}): ${[...p]} against ${[...q]}`;
      differing++;
    }
  }
  return { differing, first };
}

// Listens to what the page sends to its speakers (an AnalyserNode on SDL's audio output); false when the
// page has no audio output. loudest() is then the largest sample heard since the last resetLoudest().
export async function tapAudio(page) {
  return page.evaluate(() => {
    const sdl = Module.SDL2;
    if (!sdl || !sdl.audio || !sdl.audio.scriptProcessorNode) return false;
    const analyser = sdl.audioContext.createAnalyser();
    analyser.fftSize = 2048;
    sdl.audio.scriptProcessorNode.connect(analyser);
    const samples = new Float32Array(analyser.fftSize);
    window.zembrakLoudest = 0;
    setInterval(() => {
      analyser.getFloatTimeDomainData(samples);
      for (const sample of samples) window.zembrakLoudest = Math.max(window.zembrakLoudest, Math.abs(sample));
    }, 10);
    return sdl.audioContext.state === "running";
  });
}

export async function loudest(page) {
  return page.evaluate(() => window.zembrakLoudest);
}

export async function resetLoudest(page) {
  await page.evaluate(() => { window.zembrakLoudest = 0; });
}

// A test's end: each failure on a line of its own, the page's console after them when the test kept it,
// and a failing exit.
export function endTest(failures, lines = []) {
  if (!failures.length) return;
  console.error(failures.map((f) => `FAIL: ${f}`).join("\n"));
  if (lines.length) console.error(`the page's console:\n${lines.join("\n")}`);
  process.exit(1);
}
