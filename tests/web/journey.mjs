// The browser version played as a phone player would, in Debian's headless Chromium (software WebGL 2):
// start -> menu -> theme -> level 1-1, tiles tapped by touch events until some pairs are gone, the page hidden
// and reloaded, the saved game continued from the menu, played to a win, and the game started again offline.
// The built-in player only chooses where to tap; every tap goes through the browser's touch events (CDP).
//   node journey.mjs BUILD_DIR [--bench | --bench-only]
// --bench: afterwards the frame rate of 1-1 and of the largest levels (1-45, 1,864 tiles; 4-60, 1,808) at 720x1280;
// TESSERA_BENCH_LEVELS chooses others ("1-45,2-10"), TESSERA_BENCH_QUERY adds page options ("&render-scale=1").
import { createRequire } from "node:module";
import { gzipSync } from "node:zlib";
import { readdirSync, readFileSync, mkdirSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { loadavg } from "node:os";
import { serve } from "./serve.mjs";

const argv = process.argv.slice(2);
const dir = resolve(argv.find((a) => !a.startsWith("--")) || "build/web");
const bench = argv.includes("--bench") || argv.includes("--bench-only");
const benchOnly = argv.includes("--bench-only");
const modules = process.env.TESSERA_NODE_MODULES || resolve("build/web-deps/node/node_modules");
const { chromium } = createRequire(join(modules, "/"))("playwright-core");
const shots = join(dir, "..", "web-test");
mkdirSync(shots, { recursive: true });

let passed = 0, failed = 0;
// What the game and WebGL report as errors, on every page.
const glErrors = [];
function watch(page) {
  page.on("console", (m) => {
    if (/GL error|GL_INVALID|does not compile/.test(m.text())) {
      glErrors.push(m.text());
      console.log(`  console (${page.url().replace(/^.*\//, "")}, ${new Date().toISOString().slice(11, 19)}): ${m.text()}`);
    }
  });
  page.on("pageerror", (e) => check(false, `no page error (${e.message})`));
}
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  ok ? passed++ : failed++;
  return ok;
}
function fatal(what) {
  check(false, what);
  throw new Error(what);
}

async function status(page) {
  return page.evaluate(() => (self.Module && Module._tessera_status ? JSON.parse(UTF8ToString(Module._tessera_status())) : null));
}
async function waitFor(page, what, pred, ms = 30000) {
  const end = Date.now() + ms;
  let s = null;
  while (Date.now() < end) {
    s = await status(page).catch(() => null);
    if (s && pred(s)) return s;
    await page.waitForTimeout(50);
  }
  fatal(`${what} (last status ${JSON.stringify(s)})`);
}
async function waitFrames(page, n) {
  const start = (await status(page)).frames;
  await waitFor(page, `${n} frames`, (s) => s.frames >= start + n, 10000);
}
// Where a named object is on the page, in CSS pixels; null when it is not there.
async function find(page, name) {
  return page.evaluate((n) => {
    const t = Module.ccall("tessera_find", "string", ["string"], [n]);
    if (!t) return null;
    const [x, y] = t.split(",").map(Number);
    const r = document.querySelector("#canvas").getBoundingClientRect();
    return { x: r.left + x, y: r.top + y };
  }, name);
}

async function touch(cdp, type, p) {
  const points = type === "touchEnd" ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 2, radiusY: 2, force: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
}
// A finger's tap: down and up in different frames, as a person's takes a few.
async function tap(page, cdp, name) {
  const p = await find(page, name);
  if (!p) fatal(`${name} is on the screen`);
  await touch(cdp, "touchStart", p);
  await waitFrames(page, 3);
  await touch(cdp, "touchEnd", p);
  await waitFrames(page, 2);
}

// Taps until the game answers, as a player taps again when a button was still cooling down from the last press.
async function tapUntil(page, cdp, name, what, pred) {
  for (let i = 0; i < 5; i++) {
    await tap(page, cdp, name);
    const end = Date.now() + 1500;
    while (Date.now() < end) {
      const s = await status(page);
      if (await pred(s)) return s;
      await page.waitForTimeout(50);
    }
  }
  fatal(`${what} after tapping ${name}`);
}

// The built-in player's pointer, relayed as touches, one event a frame, until done(status) holds.
async function relayUntil(page, cdp, what, done, ms) {
  const end = Date.now() + ms;
  let held = false, last = null;
  while (Date.now() < end) {
    const s = await status(page);
    if (!held && done(s)) return s;
    const ev = await page.evaluate(() => Module.tesseraRelay.shift() || null);
    if (!ev) {
      await page.waitForTimeout(15);
      continue;
    }
    if (ev.type === "down") {
      await touch(cdp, "touchStart", ev);
      held = true;
    } else if (ev.type === "move" && held) {
      await touch(cdp, "touchMove", ev);
    } else if (ev.type === "up" && held) {
      await touch(cdp, "touchEnd", ev);
      held = false;
    }
    last = ev;
    if (ev.type !== "move" || held) await waitFrames(page, 1);
  }
  fatal(`${what} within ${ms / 1000} s (last status ${JSON.stringify(await status(page))}, last touch ${JSON.stringify(last)})`);
}

// A screenshot counts as a picture when it has many colours and real contrast, not one flat fill.
async function checkPicture(context, page, name) {
  const png = await page.screenshot({ path: join(shots, `${name}.png`) });
  const probe = await context.newPage();
  const stats = await probe.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let sum = 0, sum2 = 0, n = 0, black = 0;
    for (let i = 0; i < d.length; i += 4 * 7) {
      if (d[i] < 8 && d[i + 1] < 8 && d[i + 2] < 8) black++;
      colours.add(((d[i] >> 4) << 8) | ((d[i + 1] >> 4) << 4) | (d[i + 2] >> 4));
      const l = 0.3 * d[i] + 0.59 * d[i + 1] + 0.11 * d[i + 2];
      sum += l;
      sum2 += l * l;
      n++;
    }
    const mean = sum / n;
    return { w: img.width, h: img.height, colours: colours.size, sd: Math.sqrt(sum2 / n - mean * mean), black: black / n };
  }, png.toString("base64"));
  await probe.close();
  // Every screen has a scene behind its interface: a black one means the cameras' picture was lost.
  check(stats.colours >= 24 && stats.sd >= 10 && stats.black < 0.2,
        `screenshot ${name}.png is a picture (${stats.w}x${stats.h}, ${stats.colours} colours, contrast ${stats.sd.toFixed(1)}, ` +
        `${(stats.black * 100).toFixed(0)}% black)`);
}

function downloadSize() {
  let raw = 0, packed = 0;
  for (const f of readdirSync(dir)) {
    const b = readFileSync(join(dir, f));
    raw += b.length;
    packed += gzipSync(b, { level: 9 }).length;
  }
  return { raw, packed };
}

// Processor time of this test's own browser processes by kind (gpu-process, renderer, ...), in ms; {} without /proc.
// The GPU process's time per frame is the drawing's cost, which the frame rate on a shared machine hides.
function browserCpu() {
  const parent = new Map(), out = {};
  let pids = [];
  try { pids = readdirSync("/proc").filter((p) => /^\d+$/.test(p)); } catch { return out; }
  const stat = new Map();
  for (const p of pids) {
    try {
      const st = readFileSync(`/proc/${p}/stat`, "utf8");
      const f = st.slice(st.lastIndexOf(")") + 2).split(" ");
      parent.set(p, f[1]);
      stat.set(p, (Number(f[11]) + Number(f[12])) * 10);  // utime + stime, in 10 ms ticks
    } catch {}
  }
  for (const p of pids) {
    let q = p;
    while (q && q !== "0" && q !== "1" && q !== String(process.pid)) q = parent.get(q);
    if (q !== String(process.pid) || p === String(process.pid)) continue;
    let kind = "browser";
    try { kind = (readFileSync(`/proc/${p}/cmdline`, "utf8").match(/--type=([a-z-]+)/) || [, "browser"])[1]; } catch {}
    out[kind] = (out[kind] || 0) + stat.get(p);
  }
  return out;
}

// Frames a second of a level after its introduction while a finger turns the camera to and fro, so that every
// frame shows a new picture of the whole scene.
async function frameRate(browser, url, level, extra) {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(`${url}?lang=en&seed=1&play=${level}${extra}`);
  await waitFor(page, `level ${level} starts`, (s) => s.scene.startsWith("MainGame") && s.tilesLeft > 0, 60000);
  await page.waitForTimeout(6000);
  const y = 900 / 2;
  let x = 120;
  await touch(cdp, "touchStart", { x, y });
  const a = await status(page), t0 = Date.now(), c0 = browserCpu();
  for (let i = 0; Date.now() - t0 < 8000; i++) {
    x = 120 + 120 * Math.abs(((i / 60) % 2) - 1);
    await touch(cdp, "touchMove", { x, y });
    await page.waitForTimeout(8);
  }
  const b = await status(page), secs = (Date.now() - t0) / 1000, c1 = browserCpu();
  await touch(cdp, "touchEnd", { x, y });
  await checkPicture(context, page, `bench-${level}`);
  await context.close();
  const drawn = Math.max(1, b.drawn - a.drawn);
  return { tiles: a.tilesLeft, loop: (b.frames - a.frames) / secs, drawn: (b.drawn - a.drawn) / secs,
           busy: (b.busyMs - a.busyMs) / Math.max(1, b.frames - a.frames), scale: b.movingScale,
           gpu: c1["gpu-process"] !== undefined ? (c1["gpu-process"] - (c0["gpu-process"] || 0)) / drawn : NaN };
}

const server = await serve(dir);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  // Software WebGL 2 (SwiftShader): no GPU on the machines that run this.
  args: ["--disable-gpu", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--no-sandbox"],
});
const started = Date.now();
try {
  if (!benchOnly) {
    await journey();
    await gestures();
    check(glErrors.length === 0, `no GL error${glErrors.length ? ": " + [...new Set(glErrors)].slice(0, 3).join(" | ") : ""}`);
  }
  if (bench) {
    for (const level of (process.env.TESSERA_BENCH_LEVELS || "1-1,1-45,4-60").split(",")) {
      const r = await frameRate(browser, url, level, process.env.TESSERA_BENCH_QUERY || "");
      console.log(`  ${level} (${r.tiles} tiles) at 720x1280, camera turning: ${r.drawn.toFixed(1)} frames/s drawn (${r.loop.toFixed(1)} ticks/s, ${r.busy.toFixed(1)} ms of each in the game's code; ` +
                  `moving scale ${r.scale.toFixed(2)}; GPU process ${r.gpu.toFixed(0)} ms of processor time a frame; load ${loadavg()[0].toFixed(1)})`);
    }
  }
} catch (e) {
  if (!failed) check(false, String(e && e.stack || e));
} finally {
  await browser.close();
  server.close();
}
console.log(`web journey: ${((Date.now() - started) / 1000).toFixed(0)} s`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);

async function journey() {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const outside = [];
  page.on("request", (r) => { if (!r.url().startsWith(url) && !r.url().startsWith("data:")) outside.push(r.url()); });
  watch(page);

  const size = downloadSize();
  const query = "?lang=en&seed=1&autoplay&relay";
  const t0 = Date.now();
  await page.goto(url + query);
  const first = await waitFor(page, "the first frame", (s) => s.drawn > 0, 20000);
  console.log(`  first frame ${first.firstFrameMs.toFixed(0)} ms after the page load began (${Date.now() - t0} ms here)`);
  check(first.width === 720 && first.height === 1280, `canvas follows the pixel ratio (${first.width}x${first.height})`);
  await waitFor(page, "the menu", (s) => s.scene === "Menu");
  await waitFrames(page, 10);
  await checkPicture(context, page, "1-menu");

  await tapUntil(page, cdp, "Menu/Canvas/PB_Play0", "the level selection", (s) => s.scene === "LevelChallenge");
  await waitFrames(page, 10);
  await checkPicture(context, page, "2-levels");
  // The browser's back (a phone's back gesture) is the game's back key: the level selection returns to the menu.
  await page.evaluate(() => history.back());
  await waitFor(page, "the menu after the back gesture", (s) => s.scene === "Menu", 10000);
  check(page.url().startsWith(url), "the back gesture stays in the game");
  await waitFrames(page, 10);
  await tapUntil(page, cdp, "Menu/Canvas/PB_Play0", "the level selection again", (s) => s.scene === "LevelChallenge");
  await waitFrames(page, 10);
  await tapUntil(page, cdp, "Canvas/UiPanel/lvg_button0", "level 1-1", (s) => s.scene === "MainGame0");
  const play = await waitFor(page, "level 1-1", (s) => s.scene === "MainGame0" && s.tilesLeft > 0);
  const tiles = play.tilesLeft;
  check(true, `level 1-1 started by touch with ${tiles} tiles`);

  const pairsBefore = 4;
  await relayUntil(page, cdp, `${pairsBefore} pairs by touch`, (s) => s.tilesLeft <= tiles - 2 * pairsBefore, 120000);
  await page.waitForTimeout(800);
  const mid = await status(page);
  await checkPicture(context, page, "3-playing");

  // The phone leaves the game: the page is hidden, the board saves into its slot and the save reaches
  // IndexedDB; then the page is loaded anew. Headless Chromium keeps every page visible (another tab in front
  // or a minimised window change nothing), so the page's visibility is set as a hidden tab has it and the
  // browser's own visibilitychange event is sent.
  const syncs = await page.evaluate(() => Module.tesseraSyncs);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await waitFor(page, "the pause when the page is hidden", (s) => s.paused, 10000);
  const end = Date.now() + 10000;
  while (Date.now() < end && (await page.evaluate(() => Module.tesseraSyncs)) <= syncs) await page.waitForTimeout(50);
  check((await page.evaluate(() => Module.tesseraSyncs)) > syncs, "the save reached IndexedDB while hidden");
  await setHidden(false);
  await waitFor(page, "the game resumed when the page shows again", (s) => !s.paused, 10000);
  await page.reload();
  await waitFor(page, "the menu after the reload", (s) => s.scene === "Menu");
  await waitFrames(page, 10);
  check((await find(page, "Menu/Canvas/PB_Continue")) !== null, "the menu offers to continue");
  await tap(page, cdp, "Menu/Canvas/PB_Continue");
  await waitFrames(page, 10);
  await checkPicture(context, page, "4-slots");
  await tapUntil(page, cdp, "Menu/Canvas/ProgressPanel/Panel/PbProgress0", "the saved game", (s) => s.scene === "MainGame0");
  const back = await waitFor(page, "the saved game", (s) => s.scene === "MainGame0" && s.tilesLeft > 0);
  check(back.tilesLeft === mid.tilesLeft, `the saved game continues with its ${mid.tilesLeft} tiles (${back.tilesLeft})`);

  // A reload with no warning (the page stays visible): leaving the page saves the game as hiding it does.
  await relayUntil(page, cdp, "two more pairs by touch", (s) => s.tilesLeft <= back.tilesLeft - 4, 120000);
  await page.waitForTimeout(800);  // the last pair's shrink ends before its tiles leave the saved board
  const more = await status(page);
  await page.reload();
  await waitFor(page, "the menu after the second reload", (s) => s.scene === "Menu");
  await waitFrames(page, 10);
  await tapUntil(page, cdp, "Menu/Canvas/PB_Continue", "the slot list", async () => (await find(page, "Menu/Canvas/ProgressPanel/Panel/PbProgress0")) !== null);
  await waitFrames(page, 10);
  await checkPicture(context, page, "4b-slots");
  await tapUntil(page, cdp, "Menu/Canvas/ProgressPanel/Panel/PbProgress0", "the saved game", (s) => s.scene === "MainGame0");
  const again = await waitFor(page, "the saved game again", (s) => s.scene === "MainGame0" && s.tilesLeft > 0);
  check(again.tilesLeft === more.tilesLeft, `a reload while playing keeps the game (${more.tilesLeft} tiles, ${again.tilesLeft} after)`);

  const won = await relayUntil(page, cdp, "a win of 1-1 by touch", (s) => s.autoplayDone, 600000);
  const line = await page.evaluate(() => UTF8ToString(Module._tessera_autoplay_line()));
  check(won.autoplayCode === 0 && line.startsWith("won 1-1"), `1-1 won by touch: ${line}`);
  await waitFrames(page, 60);
  await checkPicture(context, page, "5-won");

  // Offline: the service worker has the whole build; with the network gone the game still starts.
  const controlled = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return navigator.serviceWorker.controller !== null;
  });
  check(controlled, "the service worker controls the page");
  await context.setOffline(true);
  await page.reload();
  await waitFor(page, "the menu with no network", (s) => s.scene === "Menu", 20000);
  await waitFrames(page, 10);
  await checkPicture(context, page, "6-offline");
  await context.setOffline(false);
  check(outside.length === 0, `no request outside the game's folder${outside.length ? ": " + outside.join(", ") : ""}`);
  const manifest = JSON.parse(readFileSync(join(dir, "manifest.webmanifest"), "utf8"));
  check(manifest.orientation === "portrait" && manifest.icons.length >= 2, "manifest: portrait, icons");
  console.log(`  download ${(size.raw / 1048576).toFixed(2)} MB, ${(size.packed / 1048576).toFixed(2)} MB compressed (gzip -9)`);
  check(size.packed < 15 * 1048576, "compressed download under 15 MB");
  await context.close();
}

// Two fingers zoom the camera; turning the phone turns the canvas. With multisampling, as on a phone's GPU.
async function gestures() {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  watch(page);
  const cdp = await context.newCDPSession(page);
  await page.goto(`${url}?lang=en&seed=1&play=1-1&aa=1`);
  await waitFor(page, "level 1-1 for the gestures", (s) => s.scene === "MainGame0" && s.tilesLeft > 0);
  await page.waitForTimeout(4000);  // the introduction's camera flight
  const before = (await status(page)).camDistance;
  const fingers = (d) => [{ x: 180 - d, y: 420, id: 1 }, { x: 180 + d, y: 420, id: 2 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(130) });
  await waitFrames(page, 2);
  for (let d = 126; d >= 30; d -= 4) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(d) });
    await waitFrames(page, 1);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await waitFrames(page, 5);
  const after = (await status(page)).camDistance;
  check(after > before + 0.5, `a two-finger pinch moves the camera out (distance ${before.toFixed(2)} -> ${after.toFixed(2)})`);

  await page.setViewportSize({ width: 640, height: 360 });
  const turned = await waitFor(page, "the canvas turned", (s) => s.width === 1280 && s.height === 720, 10000);
  check(true, `the canvas follows the rotation (${turned.width}x${turned.height})`);
  await waitFrames(page, 10);
  await checkPicture(context, page, "7-landscape");
  await context.close();
}
