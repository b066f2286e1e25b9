// The web build on a phone: the real page from the real ranking server, in Chromium
// with a phone's screen and touch. The steps build on each other and run in order.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import https from "node:https";
import path from "node:path";
import { chromium } from "playwright-core";

const env = process.env;
const work = env.PELOTRIX_TEST_WORK;
const serverDir = path.join(work, "server");
const origin = env.WEB_ORIGIN;
const ca = fs.readFileSync(path.join(serverDir, "ca.pem"));
const PHONE = { viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2.625 };

let browser;
let page;
const consoleLines = [];

// --- the ranking server -----------------------------------------------------------

function get(route) {
  return new Promise((resolve, reject) => {
    https.get(origin + route, { ca }, (answer) => {
      let body = "";
      answer.on("data", (chunk) => (body += chunk));
      answer.on("end", () => resolve({ status: answer.statusCode, body }));
    }).on("error", reject);
  });
}

// Stops the server the script started; answers once it no longer answers.
async function stopServer() {
  try {
    process.kill(Number(env.WEB_SERVER_PID), "SIGTERM");
  } catch {
    return;  // already gone
  }
  while (await get("/healthz").then(() => true, () => false)) await new Promise((r) => setTimeout(r, 50));
}

async function totalPoints() {
  const answer = await get("/country/all");
  assert.equal(answer.status, 200, answer.body);
  const standings = answer.body ? JSON.parse(answer.body) : [];
  return standings.reduce((sum, record) => sum + record.points, 0);
}

// --- the page -----------------------------------------------------------------------

// Waits, frame by frame inside the page, until the game's last frame `f` makes the
// expression `test` true. Made into a function here: the page's policy lets nothing in
// the page evaluate text.
function waitForFrame(test, timeout = 20000) {
  const predicate = new Function(
    `const f = window.Module && Module.pelotrixPage && Module.pelotrixPage.last; return f && (${test}) ? f : null;`);
  return page.waitForFunction(predicate, null, { polling: "raf", timeout }).then((handle) => handle.jsonValue());
}

// A touch at a point of the game view given as shares of its width and height.
async function touch(x, y) {
  const box = await page.locator("#canvas").boundingBox();
  await page.touchscreen.tap(box.x + x * box.width, box.y + y * box.height);
}

async function touchButton(matches) {
  const buttons = await page.evaluate(() => Module.pelotrixPage.buttons());
  const button = buttons.find((b) => matches(b.name) && b.y > 0.05 && b.y < 0.95);
  assert.ok(button, "no button to touch among " + buttons.map((b) => b.name).join(", "));
  await touch(button.x, button.y);
  return button.name;
}

// Touches the active zone through `moves` judged moves, then lets the ball drop.
async function playRound(moves) {
  await waitForFrame("f.scene === 'Game' && f.inRound && !f.gameOver");
  for (let judged = 0; judged < moves;) {
    const now = await waitForFrame("f.gameOver || (f.zoneX >= 0 && (f.taps > 1 || f.ballClose))");
    if (now.gameOver) break;
    await touch(now.zoneX, now.zoneY);
    if (now.taps === 1) ++judged;
    // The next touch waits until the game has taken this one.
    await waitForFrame(`f.gameOver || f.taps !== ${now.taps} || f.zoneX !== ${now.zoneX}`, 3000).catch(() => {});
  }
  return waitForFrame("f.gameOver", 30000);
}

async function openPage() {
  await page.goto(origin + "/?qa=1");
  await page.waitForFunction(() => window.Module && Module.pelotrixPage && Module.pelotrixPage.firstMenuFrameAt,
    null, { timeout: 60000 });
  await waitForFrame("f.scene === 'MainMenu'");
  // What the start drew of its pictures, the hidden ones of its second frame too, is in
  // the store before the next step may leave the page.
  await page.waitForFunction(() => {
    const qa = Module.pelotrixPage;
    const pictures = Module.pelotrixPictures;
    return qa.framesDrawn > qa.firstMenuPictures.frame + 2 && pictures.pending === 0 && pictures.storing === 0;
  }, null, { timeout: 20000 });
}

// The average colour of each cell of a 9 x 16 grid over a PNG, computed by the browser.
function cellColours(png) {
  return page.evaluate(async (data) => {
    const image = await createImageBitmap(new Blob([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))]));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const cells = [];
    for (let row = 0; row < 16; ++row)
      for (let column = 0; column < 9; ++column) {
        const sum = [0, 0, 0];
        let count = 0;
        for (let y = Math.floor(row * image.height / 16); y < Math.floor((row + 1) * image.height / 16); ++y)
          for (let x = Math.floor(column * image.width / 9); x < Math.floor((column + 1) * image.width / 9); ++x) {
            const at = 4 * (y * image.width + x);
            for (let c = 0; c < 3; ++c) sum[c] += pixels[at + c];
            ++count;
          }
        cells.push(sum.map((s) => s / count));
      }
    return cells;
  }, png.toString("base64"));
}

// Resolves once a console line holds `text`; fails after `timeout` ms.
async function waitForLine(text, timeout = 15000) {
  const deadline = Date.now() + timeout;
  while (!consoleLines.some((l) => l.includes(text)) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
  assert.ok(consoleLines.some((l) => l.includes(text)), `no "${text}" in:\n` + consoleLines.join("\n"));
}

// The paths the server was asked for while `step` ran, from its request log.
async function serverRequests(step) {
  const log = path.join(work, "server.log");
  const start = fs.statSync(log).size;
  await step();
  const lines = fs.readFileSync(log).subarray(start).toString().split("\n");
  return lines.map((l) => / (GET|HEAD) (\S+) \d{3} /.exec(l)).filter(Boolean).map((m) => m[2]);
}

// What the page's own requests moved over the network while `step` ran, counted through
// the DevTools protocol: answers of its service worker and of the browser's cache move nothing.
async function networkBytes(step) {
  const session = await browser.newCDPSession(page);
  await session.send("Network.enable");
  const local = new Set();
  const urls = new Map();
  const moved = [];
  let bytes = 0;
  session.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
  session.on("Network.requestServedFromCache", (e) => local.add(e.requestId));
  session.on("Network.responseReceived", (e) => {
    if (e.response.fromServiceWorker || e.response.fromDiskCache || e.response.fromPrefetchCache) local.add(e.requestId);
  });
  session.on("Network.loadingFinished", (e) => {
    if (local.has(e.requestId)) return;
    bytes += e.encodedDataLength;
    moved.push(urls.get(e.requestId));
  });
  await step();
  await session.detach();
  return { bytes, moved };
}

// Resolves once `check` answers true; fails with `what` after `timeout` ms.
async function until(check, timeout, what) {
  const deadline = Date.now() + timeout;
  while (!(await check())) {
    assert.ok(Date.now() < deadline, what);
    await new Promise((r) => setTimeout(r, 200));
  }
}

// Resolves once a service worker controls the page and holds the game for the next start.
function workerReady() {
  return until(() => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !!(registration && registration.active && navigator.serviceWorker.controller && (await caches.keys()).length);
  }), 60000, "no service worker keeps the game");
}

const stored = () => page.evaluate(() => JSON.parse(localStorage.getItem("pelotrix.prefs:/pelotrix")));

before(async () => {
  // A fresh profile for the run.
  browser = await chromium.launchPersistentContext(path.join(work, "profile"), {
    ...PHONE,
    executablePath: env.PELOTRIX_TEST_BROWSER,
    headless: true,
    args: ["--headless", "--disable-gpu", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
    // Chromium reads its trust store from $HOME/.pki/nssdb: the test's own, holding our CA.
    env: { ...process.env, HOME: env.WEB_HOME },
  });
  page = browser.pages()[0] || (await browser.newPage());
  page.on("console", (line) => consoleLines.push(line.text()));
  page.on("pageerror", (error) => consoleLines.push("pageerror: " + error.message));
});

after(async () => {
  await browser?.close();
});

const MiB = 1024 * 1024;

test("the page loads over verified HTTPS and draws the main menu as the desktop does", async () => {
  let first;
  const asked = await serverRequests(async () => {
    first = await networkBytes(openPage);
    await workerReady();
  });
  // The service worker keeps what the page loaded: no file of the game is downloaded twice.
  const files = asked.filter((p) => /\.[0-9a-f]{12}\./.test(p));
  assert.ok(files.length >= 4, asked.join(" "));
  assert.deepEqual(files.filter((p, i) => files.indexOf(p) !== i), [], asked.join(" "));
  assert.ok(first.bytes <= 2.2 * MiB, `the first visit moved ${(first.bytes / MiB).toFixed(2)} MiB`);
  const desktop = await cellColours(fs.readFileSync(path.join(work, "desktop-menu.png")));
  const web = await cellColours(await page.locator("#canvas").screenshot());
  const differences = web.map((cell, i) => Math.max(...cell.map((v, c) => Math.abs(v - desktop[i][c]))));
  const mean = differences.reduce((a, b) => a + b, 0) / differences.length;
  assert.ok(mean < 12 && Math.max(...differences) < 60,
    `the web frame's colours differ from the desktop frame's: mean ${mean.toFixed(1)}, worst ${Math.max(...differences).toFixed(1)}`);
  const { width, height } = await page.locator("#canvas").boundingBox();
  assert.deepEqual([width, height], [PHONE.viewport.width, PHONE.viewport.height], "the game does not fill the screen");
  assert.ok(!consoleLines.some((l) => l.includes("pageerror")), consoleLines.join("\n"));
});

test("the manifest and its icons make the game installable", async () => {
  const found = await page.evaluate(async () => {
    const link = (rel) => document.querySelector(`link[rel="${rel}"]`).href;
    const manifestUrl = link("manifest");
    const manifest = await (await fetch(manifestUrl)).json();
    // Each picture decoded by the browser: its size and whether every pixel is opaque.
    const picture = async (url) => {
      const response = await fetch(url);
      const type = response.headers.get("content-type");
      if (type === "image/svg+xml") return { type };  // drawn at any size
      const image = await createImageBitmap(await response.blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      let opaque = true;
      for (let i = 3; i < pixels.length; i += 4) opaque = opaque && pixels[i] === 255;
      return { type, width: image.width, height: image.height, opaque };
    };
    const icons = [];
    for (const icon of manifest.icons) icons.push({ ...icon, found: await picture(new URL(icon.src, manifestUrl).href) });
    return {
      manifest, icons, page: location.href, manifestUrl,
      theme: document.querySelector('meta[name="theme-color"]').content,
      apple: await picture(link("apple-touch-icon")),
      favicon: await picture(link("icon")),
    };
  });
  const { manifest, icons } = found;
  assert.ok(manifest.name && manifest.short_name && manifest.short_name.length <= 12, JSON.stringify(manifest));
  const scope = new URL(manifest.scope, found.manifestUrl).href;
  const start = new URL(manifest.start_url, found.manifestUrl).href;
  assert.ok(start.startsWith(scope) && found.page.startsWith(scope), `${start} and the page outside ${scope}`);
  assert.equal(new URL(manifest.id, start).href, new URL("/", origin).href);
  assert.ok(["fullscreen", "standalone"].includes(manifest.display), manifest.display);
  assert.equal(manifest.orientation, "portrait");
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
  assert.equal(manifest.theme_color, found.theme);
  for (const icon of icons) {
    assert.equal(icon.found.type, icon.type, icon.src);
    if (icon.sizes !== "any") assert.deepEqual([icon.found.width, icon.found.height].join("x"), icon.sizes, icon.src);
  }
  const png = (size, purpose) => icons.find((i) => i.type === "image/png" && i.sizes === `${size}x${size}` &&
    i.purpose.split(" ").includes(purpose));
  assert.ok(png(192, "any") && png(512, "any"), "no 192 and 512 px PNG icons");
  // A maskable icon is cut to any shape: its picture has to reach every edge.
  assert.ok(icons.some((i) => i.purpose.includes("maskable") && i.found.opaque && i.found.width >= 512),
    "no full-bleed maskable icon");
  assert.deepEqual([found.apple.width, found.apple.height, found.apple.opaque], [180, 180, true]);
  assert.ok(found.favicon.width >= 16, "no favicon");
});

test("a phone on its side is asked to turn upright, over the game", async () => {
  const turn = () => page.evaluate(() => {
    const hint = document.getElementById("turn");
    const box = hint.getBoundingClientRect();
    return { shown: getComputedStyle(hint).display !== "none", width: box.width, height: box.height };
  });
  assert.equal((await turn()).shown, false);
  await page.setViewportSize({ width: PHONE.viewport.height, height: PHONE.viewport.width });
  try {
    assert.deepEqual(await turn(), { shown: true, width: PHONE.viewport.height, height: PHONE.viewport.width });
  } finally {
    await page.setViewportSize(PHONE.viewport);
  }
  assert.equal((await turn()).shown, false);
});

let roundScore = 0;
let pointsBefore = 0;

test("a country chosen by touch starts the sound, then a round played by touch until a miss", async () => {
  pointsBefore = await totalPoints();
  await touchButton((name) => name.startsWith("Country "));
  // The browser lets the sound start with the first touch.
  await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext.state === "running", null, { timeout: 5000 });
  await waitForFrame("f.scene === 'Game'");
  const end = await playRound(4);
  assert.ok(end.score > 0, "the round scored nothing");
  roundScore = end.score;
});

test("the round's score reaches the server and the standings are shown", async () => {
  await waitForFrame("f.standingsShown", 15000);
  assert.equal(await totalPoints(), pointsBefore + roundScore);
  assert.ok(consoleLines.some((l) => l.includes("Score send SUCCESS")), consoleLines.join("\n"));
});

test("a reload keeps xp, best score and the chosen country", async () => {
  const before = await stored();
  assert.ok(before.xp.value > 0 && before.bestScore.value === roundScore && before.selectedCountry.value,
    JSON.stringify(before));
  await openPage();
  const kept = await stored();
  for (const key of ["xp", "bestScore", "selectedCountry"]) assert.deepEqual(kept[key], before[key], key);
  // The menu offers to play on with the country, not to choose one.
  const buttons = (await page.evaluate(() => Module.pelotrixPage.buttons())).map((b) => b.name);
  assert.ok(buttons.includes("Play") && !buttons.some((n) => n.startsWith("Country ")), buttons.join(", "));
});

test("a second visit is served from the cache", async () => {
  let second;
  const asked = await serverRequests(async () => {
    second = await networkBytes(openPage);
  });
  assert.ok(second.bytes < 200 * 1000, `the second visit moved ${second.bytes} bytes: ${second.moved.join(" ")}`);
  // Only the service worker's check for a new build and the ranking reach the server.
  assert.deepEqual(asked.filter((p) => !p.startsWith("/sw.js") && !p.startsWith("/country/")), [], asked.join(" "));
  // The menu's pictures, drawn for this screen by the start before, come from the store.
  const pictures = await page.evaluate(() => Module.pelotrixPage.firstMenuPictures);
  assert.ok(pictures.kept > 0 && pictures.stored === 0, JSON.stringify(pictures));
});

test("a damaged picture in the store is rasterised again and replaced, never shown", async () => {
  // Written from another page of the origin, so the running game cannot write over it.
  await page.goto(origin + "/healthz");
  const damaged = await page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open("pelotrix-pictures");
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const store = opening.result.transaction("pictures", "readwrite").objectStore("pictures");
      const names = [];
      store.openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) return;
        const bytes = new Uint8Array(cursor.value.slice(0));
        bytes[bytes.length >> 1] ^= 0x5a;  // one pixel, in the middle
        cursor.update(bytes.buffer);
        names.push(cursor.key);
        cursor.continue();
      };
      store.transaction.oncomplete = () => { opening.result.close(); resolve(names); };
      store.transaction.onerror = () => reject(store.transaction.error);
    };
  }));
  assert.ok(damaged.length > 0, "the store holds no pictures");
  consoleLines.length = 0;
  await openPage();
  const rebuilt = await page.evaluate(() => Module.pelotrixPage.firstMenuPictures);
  assert.ok(rebuilt.kept === 0 && rebuilt.stored > 0, JSON.stringify(rebuilt));
  assert.ok(consoleLines.some((l) => l.includes("is damaged or stale; made again")), consoleLines.join("\n"));
  await waitForFrame("f.scene === 'MainMenu'");
  // The next start finds them whole again.
  await openPage();
  const again = await page.evaluate(() => Module.pelotrixPage.firstMenuPictures);
  assert.ok(again.kept > 0 && again.stored === 0, JSON.stringify(again));
});

test("with no network the game starts from its cache and plays a round", async () => {
  await browser.setOffline(true);
  try {
    consoleLines.length = 0;
    await openPage();
    await touchButton((name) => name === "Play");
    const end = await playRound(2);
    assert.ok(end.gameOver);
    // The ranking fails as it does on the desktop: logged, and the game plays on.
    await waitForLine("Score send ERROR");
  } finally {
    await browser.setOffline(false);
  }
});

test("a new build is taken at the next start, never during a round, with the progress kept", async () => {
  const progress = await stored();
  const playing = await page.evaluate(() => Module.pelotrixPage.build);
  fs.rmSync(env.PELOTRIX_TEST_SITE, { recursive: true });
  fs.cpSync(env.PELOTRIX_TEST_NEXT_SITE, env.PELOTRIX_TEST_SITE, { recursive: true });
  await openPage();
  assert.equal(await page.evaluate(() => Module.pelotrixPage.build), playing, "the new build came at once");
  let navigations = 0;
  const counted = () => ++navigations;
  page.on("framenavigated", counted);
  await touchButton((name) => name === "Play");
  await waitForFrame("f.scene === 'Game' && f.inRound && !f.gameOver");
  // The new build arrives and takes over while this one plays; the round plays on.
  await until(() => page.evaluate(async () =>
    (await navigator.serviceWorker.getRegistration()).active.scriptURL.endsWith("build=next")),
  60000, "the new build never took over");
  const frame = await waitForFrame("f.scene === 'Game' && f.inRound");
  await waitForFrame(`f.scene === 'Game' && f.score >= ${frame.score}`);
  page.off("framenavigated", counted);
  assert.equal(navigations, 0, "the page was reloaded during the round");
  assert.equal(await page.evaluate(() => Module.pelotrixPage.build), playing);

  await openPage();
  assert.equal(await page.evaluate(() => Module.pelotrixPage.build), "next");
  await until(async () => (await page.evaluate(() => caches.keys())).join() === "pelotrix-next", 10000,
    "the old build's cache stays");
  const kept = await stored();
  for (const key of ["xp", "bestScore", "selectedCountry"]) assert.deepEqual(kept[key], progress[key], key);
});

test("an unreadable preferences store is kept aside and the game starts clean", async () => {
  const item = "pelotrix.prefs:/pelotrix";
  // Written from another page of the origin, so the running game cannot write over it.
  await page.goto(origin + "/healthz");
  await page.evaluate((name) => localStorage.setItem(name, "{\"xp\": {\"kind\": "), item);
  consoleLines.length = 0;
  await openPage();
  assert.ok(consoleLines.some((l) => l.includes("[error] Preferences store unreadable")), consoleLines.join("\n"));
  const aside = await page.evaluate(() =>
    Object.keys(localStorage).filter((k) => k.includes(".corrupt-")).map((k) => localStorage.getItem(k)));
  assert.deepEqual(aside, ["{\"xp\": {\"kind\": "]);
  const buttons = (await page.evaluate(() => Module.pelotrixPage.buttons())).map((b) => b.name);
  assert.ok(buttons.some((n) => n.startsWith("Country ")), buttons.join(", "));
});

test("a number stored as another type is read when exact; a value that cannot be read is kept in a copy", async () => {
  const item = "pelotrix.prefs:/pelotrix";
  const text = "{\"xp\": {\"kind\": \"int\", \"value\": 769.0}, \"bestScore\": {\"kind\": \"int\", \"value\": \"lots\"}}";
  await page.goto(origin + "/healthz");
  await page.evaluate(([name, value]) => {
    for (const key of Object.keys(localStorage)) if (key.includes(".corrupt-")) localStorage.removeItem(key);
    localStorage.setItem(name, value);
  }, [item, text]);
  consoleLines.length = 0;
  await openPage();
  const log = consoleLines.join("\n");
  assert.ok(consoleLines.some((l) => l.includes("[error] Preferences store: 1 values cannot be read")), log);
  assert.ok(consoleLines.some((l) => l.includes("unreadable value under key bestScore")), log);
  assert.ok(!consoleLines.some((l) => l.includes("unreadable value under key xp")), log);
  const copies = await page.evaluate(() =>
    Object.keys(localStorage).filter((k) => k.includes(".corrupt-")).map((k) => localStorage.getItem(k)));
  assert.deepEqual(copies, [text]);
});

test("a second tab waits instead of playing over the first one's progress", async () => {
  const second = await browser.newPage();
  await second.goto(origin + "/?qa=1");
  await second.waitForFunction(() => document.querySelector("#splash .status").textContent.includes("another tab"));
  await second.waitForTimeout(1000);
  assert.equal(await second.evaluate(() => Module.pelotrixPage.firstMenuFrameAt), undefined);
  await second.close();
});

test("with the server stopped the page plays on, logs the error and goes back on the back gesture", async () => {
  await stopServer();
  consoleLines.length = 0;
  // The store was reset just before: the country is chosen again.
  await touchButton((name) => name.startsWith("Country "));
  await playRound(2);
  await waitForLine("Score send ERROR");
  // Frames keep coming (the software WebGL of a headless browser draws a phone's
  // screen at some 15 to 30 a second) and a touch still starts the next round.
  const frames = await page.evaluate(() => Module.pelotrixPage.frameTimes.length);
  await page.waitForTimeout(2000);
  const later = await page.evaluate(() => Module.pelotrixPage.frameTimes.length);
  assert.ok(later > frames + 10, `only ${later - frames} frames in 2 s`);
  // The phone's back gesture leads to the menu, as the back key does on desktop.
  await page.evaluate(() => history.back());
  await waitForFrame("f.scene === 'MainMenu'", 10000);
  assert.equal(new URL(page.url()).pathname, "/", "the back gesture left the page");
  await touchButton((name) => name === "Play");
  await waitForFrame("f.scene === 'Game' && f.inRound && !f.gameOver", 10000);
});

test("a touch on the zone shows in the first frame the game draws after it", async () => {
  const zone = await waitForFrame("f.zoneX >= 0 && f.taps > 0 && !f.gameOver", 20000);
  await page.evaluate(() => {
    const qa = Module.pelotrixPage;
    const seen = (qa.touchLatency = { touchAt: null, frames: [] });
    window.addEventListener("touchstart", () => { seen.touchAt ??= performance.now(); }, { capture: true });
    const publish = qa.qaFrame;
    qa.qaFrame = (frame) => {
      publish(frame);
      if (seen.touchAt !== null && seen.frames.length < 3)
        seen.frames.push({ at: performance.now(), taps: frame.taps, zoneX: frame.zoneX, gameOver: frame.gameOver });
    };
  });
  await touch(zone.zoneX, zone.zoneY);
  const seen = await page.waitForFunction(() => {
    const s = Module.pelotrixPage.touchLatency;
    return s.frames.length > 0 ? s : null;
  }, null, { polling: "raf", timeout: 5000 }).then((handle) => handle.jsonValue());
  const first = seen.frames[0];
  // The zone took the touch: a tap fewer to make, or the move done.
  assert.ok(!first.gameOver && (first.zoneX < 0 || first.taps < zone.taps), JSON.stringify({ zone, seen }));
  console.log(`[latency] touch to the frame showing it: ${(first.at - seen.touchAt).toFixed(1)} ms`);
  // The round goes on for the next test to play.
});

test("after quitting, the closed screen covers the game entirely", async () => {
  await playRound(1);
  // Back from the round's end to the menu, from the chosen country to the list, then the question.
  const asked = () => page.evaluate(() => Module.pelotrixPage.buttons().some((b) => b.name === "Yes"));
  for (let presses = 0; presses < 4 && !(await asked()); ++presses) {
    const scene = await page.evaluate(() => Module.pelotrixPage.last.scene);
    await page.evaluate(() => history.back());
    await waitForFrame(`f.scene !== '${scene}'`, 1500).catch(() => {});
  }
  await touchButton((name) => name === "Yes");
  await page.waitForFunction(() => document.getElementById("closed").classList.contains("shown"), null, { timeout: 10000 });
  // Above and below the words only the closed screen's own colours show: row by row,
  // every cell matches the middle of its row, as nothing of the game is seen through.
  const cells = await cellColours(await page.screenshot());
  for (const row of [0, 1, 2, 3, 12, 13, 14, 15]) {
    const middle = cells[row * 9 + 4];
    for (let column = 0; column < 9; ++column) {
      const cell = cells[row * 9 + column];
      const difference = Math.max(...cell.map((v, c) => Math.abs(v - middle[c])));
      assert.ok(difference < 8, `row ${row}, column ${column} differs by ${difference.toFixed(0)}: the game shows through`);
    }
  }
});
