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

// Waits, frame by frame inside the page, until the game's last frame matches `test`.
function waitForFrame(test, timeout = 20000) {
  return page.waitForFunction(
    (source) => {
      const last = window.Module && Module.pelotrixPage && Module.pelotrixPage.last;
      return last && new Function("f", "return " + source)(last) ? last : null;
    },
    test, { polling: "raf", timeout },
  ).then((handle) => handle.jsonValue());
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
}

// The average colour of each cell of a 9 x 16 grid over a PNG, computed by the browser.
function cellColours(png) {
  return page.evaluate(async (data) => {
    const image = await createImageBitmap(await (await fetch("data:image/png;base64," + data)).blob());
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

test("the page loads over verified HTTPS and draws the main menu as the desktop does", async () => {
  await openPage();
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
  const stored = () => page.evaluate(() => JSON.parse(localStorage.getItem("pelotrix.prefs:/pelotrix")));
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
  await second.waitForFunction(() => document.getElementById("loading").textContent.includes("another tab"));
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
  const deadline = Date.now() + 15000;
  while (!consoleLines.some((l) => l.includes("Score send ERROR")) && Date.now() < deadline)
    await new Promise((r) => setTimeout(r, 100));
  assert.ok(consoleLines.some((l) => l.includes("Score send ERROR")), consoleLines.join("\n"));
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
});
