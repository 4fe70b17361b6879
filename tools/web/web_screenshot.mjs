// The page in stage 1, the ball out, photographed as a visitor sees it: the canvas, its line and buttons.
// Usage: node web_screenshot.mjs SITE_DIR OUT.png   (run from the web tests' driver folder)
import { currentFrame, launch, openPage, serve, waitForFrame } from "./page.mjs";

const [site, out] = process.argv.slice(2);
const server = await serve(site);
const browser = await launch();
try {
  const page = await openPage(browser, `${server.url}?seed=3`);
  const press = async (key, frames) => {
    await page.keyboard.down(key);
    await waitForFrame(page, (await currentFrame(page)) + frames);
    await page.keyboard.up(key);
    await waitForFrame(page, (await currentFrame(page)) + 2);
  };
  await waitForFrame(page, 10);
  await press("z", 3); // the title
  await waitForFrame(page, (await currentFrame(page)) + 10);
  await press("z", 3); // the stage select
  await waitForFrame(page, (await currentFrame(page)) + 20);
  await press("ArrowRight", 12);
  await press("z", 2);
  await waitForFrame(page, (await currentFrame(page)) + 40);
  // The page's own parts (the canvas and what stands under it), with a margin of its black round them.
  const clip = await page.evaluate(() => {
    const boxes = [...document.querySelectorAll("main > *")].filter((e) => !e.hidden).map((e) => e.getBoundingClientRect());
    const left = Math.min(...boxes.map((b) => b.left)) - 16, top = Math.min(...boxes.map((b) => b.top)) - 16;
    const right = Math.max(...boxes.map((b) => b.right)) + 16, bottom = Math.max(...boxes.map((b) => b.bottom)) + 16;
    return { x: Math.max(0, left), y: Math.max(0, top), width: right - Math.max(0, left), height: bottom - Math.max(0, top) };
  });
  await page.screenshot({ path: out, clip });
  console.log(`${out}: the page in stage 1`);
} finally {
  await browser.close();
  await server.close();
}
