// Measures the web build in headless Chromium with a phone's screen, as pages load on
// this machine from the ranking server: the time from navigation to the first drawn
// main-menu frame beside a bare SDL page, and the game's frame time through an
// autoplay round. Prints one line per figure.
const { chromium } = await import(process.env.PLAYWRIGHT_CORE);

const origin = process.env.WEB_ORIGIN;
const runs = Number(process.env.BENCH_RUNS || 5);
const PHONE = { viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2.625 };

const browser = await chromium.launch({
  executablePath: process.env.BENCH_BROWSER,
  headless: true,
  args: ["--headless", "--disable-gpu", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  env: { ...process.env, HOME: process.env.WEB_HOME },
});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

// Milliseconds from navigation start to the page's own "first frame" mark, in a fresh
// profile each time (nothing cached).
async function firstFrame(url, mark) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(url);
  const at = await page.waitForFunction(mark, null, { timeout: 60000 }).then((h) => h.jsonValue());
  await context.close();
  return at;
}

const game = [];
const bare = [];
for (let i = 0; i < runs; ++i) {
  bare.push(await firstFrame(origin + "/bare.html", () => window.Module && Module.firstFrameAt));
  game.push(await firstFrame(origin + "/?qa=1",
    () => window.Module && Module.pelotrixPage && Module.pelotrixPage.firstMenuFrameAt));
}
const ratio = median(game) / median(bare);
console.log(`web first menu frame: ${median(game).toFixed(0)} ms median of ${runs} (bare SDL page ` +
  `${median(bare).toFixed(0)} ms), ${ratio.toFixed(2)}x; aim <= 2x: ${ratio <= 2 ? "met" : "missed"}`);

// One autoplay round; the game closes itself when it is over.
const context = await browser.newContext(PHONE);
const page = await context.newPage();
const started = Date.now();
await page.goto(origin + "/?qa=1&autoplay=1");
await page.waitForFunction(() => document.getElementById("closed").classList.contains("shown"), null,
  { timeout: 180000, polling: 500 });
const frames = await page.evaluate(() => Module.pelotrixPage.frameTimes);
const seconds = (Date.now() - started) / 1000;
await context.close();
const budget = 1000 / 60;
const share = (ms) => `${ms.toFixed(2)} ms (${(100 * ms / budget).toFixed(0)}%)`;
console.log(`web frame time, autoplay round (${frames.length} frames, ${(frames.length / seconds).toFixed(0)} a second ` +
  `in software WebGL): the game's work median ${share(median(frames))}, p99 ${share(percentile(frames, 0.99))}, ` +
  `worst ${share(Math.max(...frames))} of 16.67 ms`);
await browser.close();
