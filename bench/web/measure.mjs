// Measures the web build in headless Chromium with a phone's screen, as pages load on
// this machine from the ranking server: what a first and a repeat visit move over the
// network, the time from navigation to the first drawn main-menu frame on both beside a
// bare SDL page, the splash on a slow network, the Game scene's load, an offline start
// and the game's frame time through an autoplay round. Prints one line per figure.
const { chromium } = await import(process.env.PLAYWRIGHT_CORE);

const origin = process.env.WEB_ORIGIN;
const runs = Number(process.env.BENCH_RUNS || 5);
const PHONE = { viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2.625 };
const MiB = 1024 * 1024;

const browser = await chromium.launch({
  executablePath: process.env.BENCH_BROWSER,
  headless: true,
  args: ["--headless", "--disable-gpu", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  env: { ...process.env, HOME: process.env.WEB_HOME },
});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];
const verdict = (met) => (met ? "met" : "missed");
const menuFrame = () => window.Module && Module.pelotrixPage && Module.pelotrixPage.firstMenuFrameAt;
const bareFrame = () => window.Module && Module.firstFrameAt;

// Bytes the page's requests moved over the network (not answered by the service worker
// or the browser's cache), counted through the DevTools protocol while `step` runs.
async function networkBytes(page, step) {
  const session = await page.context().newCDPSession(page);
  await session.send("Network.enable");
  const local = new Set();
  let bytes = 0;
  session.on("Network.requestServedFromCache", (e) => local.add(e.requestId));
  session.on("Network.responseReceived", (e) => {
    if (e.response.fromServiceWorker || e.response.fromDiskCache) local.add(e.requestId);
  });
  session.on("Network.loadingFinished", (e) => { if (!local.has(e.requestId)) bytes += e.encodedDataLength; });
  const result = await step(session);
  await session.detach();
  return { bytes, result };
}

async function firstFrame(page, url, mark) {
  await page.goto(url);
  return page.waitForFunction(mark, null, { timeout: 60000 }).then((h) => h.jsonValue());
}

// The start has stored the pictures it drew (its second frame's hidden ones too).
function picturesStored(page) {
  return page.waitForFunction(() => {
    const qa = Module.pelotrixPage;
    const pictures = Module.pelotrixPictures;
    return qa.framesDrawn > qa.firstMenuPictures.frame + 2 && pictures.pending === 0 && pictures.storing === 0;
  }, null, { timeout: 60000 });
}

// The service worker has the game for the next start, and the pictures are kept.
async function kept(page) {
  await picturesStored(page);
  const deadline = Date.now() + 60000;
  while (!(await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !!(registration && registration.active && (await caches.keys()).length);
  }))) {
    if (Date.now() > deadline) throw new Error("no service worker keeps the game");
    await new Promise((r) => setTimeout(r, 200));
  }
}

// A fresh profile each run: a first visit, then a repeat visit once the game is kept.
const game = { first: [], repeat: [], firstBytes: [], repeatBytes: [] };
const bare = { first: [], repeat: [] };
for (let i = 0; i < runs; ++i) {
  const bareContext = await browser.newContext(PHONE);
  const barePage = await bareContext.newPage();
  bare.first.push(await firstFrame(barePage, origin + "/bare.html", bareFrame));
  bare.repeat.push(await firstFrame(barePage, origin + "/bare.html", bareFrame));
  await bareContext.close();

  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const first = await networkBytes(page, () => firstFrame(page, origin + "/?qa=1", menuFrame));
  await kept(page);
  const repeat = await networkBytes(page, () => firstFrame(page, origin + "/?qa=1", menuFrame));
  game.first.push(first.result);
  game.firstBytes.push(first.bytes);
  game.repeat.push(repeat.result);
  game.repeatBytes.push(repeat.bytes);
  await context.close();
}
const firstRatio = median(game.first) / median(bare.first);
const repeatRatio = median(game.repeat) / median(bare.repeat);
console.log(`web first visit moves ${(median(game.firstBytes) / MiB).toFixed(2)} MiB, a repeat visit ` +
  `${(median(game.repeatBytes) / 1000).toFixed(1)} KB (medians of ${runs}); aims <= 2.2 MiB: ` +
  `${verdict(median(game.firstBytes) <= 2.2 * MiB)}, < 200 KB: ${verdict(median(game.repeatBytes) < 200000)}`);
console.log(`web first menu frame, first visit: ${median(game.first).toFixed(0)} ms vs bare SDL page ` +
  `${median(bare.first).toFixed(0)} ms, ${firstRatio.toFixed(2)}x (aim <= 2x: ${verdict(firstRatio <= 2)}); ` +
  `repeat visit: ${median(game.repeat).toFixed(0)} ms vs ${median(bare.repeat).toFixed(0)} ms, ` +
  `${repeatRatio.toFixed(2)}x (aim <= 1.5x: ${verdict(repeatRatio <= 1.5)}); medians of ${runs}`);

// A slow phone network (1.6 Mbit/s down, 150 ms round trips), a fresh profile: when the
// page first paints (the splash) and when the menu comes.
{
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send("Network.enable");
  await session.send("Network.emulateNetworkConditions",
    { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
  const menu = await firstFrame(page, origin + "/?qa=1", menuFrame);
  const paint = await page.evaluate(() =>
    performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? -1);
  console.log(`web on 1.6 Mbit/s: the splash drawn at ${paint.toFixed(0)} ms (aim <= 1000 ms: ` +
    `${verdict(paint >= 0 && paint <= 1000)}), the menu at ${(menu / 1000).toFixed(1)} s`);
  await context.close();
}

// The Game scene's load: from the touch on Play to the first Game frame, on a kept game.
{
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await firstFrame(page, origin + "/?qa=1", menuFrame);
  await kept(page);
  const loads = [];
  for (let i = 0; i < runs; ++i) {
    await firstFrame(page, origin + "/?qa=1", menuFrame);
    const buttons = await page.evaluate(() => Module.pelotrixPage.buttons());
    const button = buttons.find((b) => b.name.startsWith("Country ") || b.name === "Play");
    await page.evaluate(() => {
      window.touchedAt = undefined;
      addEventListener("touchstart", () => { window.touchedAt ??= performance.now(); }, { capture: true });
      const page = Module.pelotrixPage;
      const seen = page.qaFrame;
      page.qaFrame = (frame) => {
        if (frame.scene === "Game" && window.gameAt === undefined) window.gameAt = performance.now();
        seen(frame);
      };
    });
    const box = await page.locator("#canvas").boundingBox();
    await page.touchscreen.tap(box.x + button.x * box.width, box.y + button.y * box.height);
    loads.push(await page.waitForFunction(() => window.gameAt && window.gameAt - window.touchedAt, null,
      { timeout: 30000 }).then((h) => h.jsonValue()));
    // The next start finds what this one drew of the Game scene in the store.
    await page.waitForFunction(() => Module.pelotrixPictures.pending === 0 && Module.pelotrixPictures.storing === 0,
      null, { timeout: 60000 });
    await page.waitForTimeout(500);
    await page.waitForFunction(() => Module.pelotrixPictures.pending === 0 && Module.pelotrixPictures.storing === 0,
      null, { timeout: 60000 });
  }
  const later = loads.slice(1);
  console.log(`web Game scene load (touch to its first frame): its pictures from the store median ` +
    `${median(later).toFixed(0)} ms, worst ${Math.max(...later).toFixed(0)} ms of ${later.length}; rasterised ` +
    `(the first) ${loads[0].toFixed(0)} ms; aim <= 150 ms: ${verdict(median(later) <= 150)}`);

  // Offline, the kept game starts and draws its menu.
  await context.setOffline(true);
  const offline = await firstFrame(page, origin + "/?qa=1", menuFrame).catch(() => -1);
  console.log(`web offline start: ${offline >= 0 ? `menu drawn at ${offline.toFixed(0)} ms` : "no menu"}; ` +
    `aim: the menu is drawn: ${verdict(offline >= 0)}`);
  await context.close();
}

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
