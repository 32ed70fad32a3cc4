// Page side of the browser build, run before the game starts: the saves' file system, text layout, the back
// gesture, and the relay that hands the built-in player's pointer to a test as touches.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // Saves live in IndexedDB; their copy in memory is filled before the game opens its settings.
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("tessera-save");
  FS.syncfs(true, function (err) {
    if (err) console.warn("tessera: saved data not readable", err);
    removeRunDependency("tessera-save");
  });
});

// Every commit's files go to IndexedDB at once, in one transaction issued inside the same event: a page that is
// being left (pagehide after a reload, a swipe away) runs no later callback, so syncfs's comparison with what
// IndexedDB holds, which reads before it writes, would never write. Only whole files live in /save.
Module.tesseraSyncs = 0;
Module.tesseraSync = function () {
  const db = IDBFS.dbs["/save"];
  if (!db) {
    FS.syncfs(false, function (err) { if (err) console.warn("tessera: saving to the device failed", err); });
    return;
  }
  try {
    const tx = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
    const store = tx.objectStore(IDBFS.DB_STORE_NAME);
    for (const name of FS.readdir("/save")) {
      const path = "/save/" + name;
      if (name === "." || name === ".." || !FS.isFile(FS.stat(path).mode)) continue;
      IDBFS.loadLocalEntry(path, function (err, entry) { if (!err) store.put(entry, path); });
    }
    tx.oncomplete = function () { Module.tesseraSyncs++; };
    tx.onerror = function () { console.warn("tessera: saving to the device failed", tx.error); };
    if (tx.commit) tx.commit();
  } catch (e) {
    console.warn("tessera: saving to the device failed", e);
  }
};

Module.tesseraTextContext = function (px) {
  if (!Module.tesseraTextCanvas) Module.tesseraTextCanvas = document.createElement("canvas");
  const ctx = Module.tesseraTextCanvas.getContext("2d", { willReadFrequently: true });
  ctx.font = px + "px TesseraText, sans-serif";
  return ctx;
};

// A text drawn in white with the game's font: malloc'd RGBA rows, top row first; its size goes to *w and *h.
Module.tesseraTextPixels = function (text, px, wrap, align, w, h) {
  const lines = Module.tesseraTextLines(text, px, wrap);
  let ctx = Module.tesseraTextContext(px);
  const m = ctx.measureText("Mg");
  const ascent = Math.ceil(m.fontBoundingBoxAscent || px * 0.88);
  const skip = ascent + Math.ceil(m.fontBoundingBoxDescent || px * 0.24);
  const widths = lines.map((l) => Math.ceil(ctx.measureText(l).width));
  const width = Math.max(1, ...widths);
  const height = Math.max(1, skip * lines.length);
  const canvas = ctx.canvas;
  if (canvas.width < width || canvas.height < height) {
    // A resized canvas forgets its font.
    canvas.width = Math.max(canvas.width, width);
    canvas.height = Math.max(canvas.height, height);
    ctx = Module.tesseraTextContext(px);
  }
  ctx.clearRect(0, 0, width, height);
  ctx.fillStyle = "#fff";
  ctx.textBaseline = "alphabetic";
  lines.forEach((l, i) => {
    const x = align == 1 ? (width - widths[i]) / 2 : align == 2 ? width - widths[i] : 0;
    ctx.fillText(l, x, i * skip + ascent);
  });
  const data = ctx.getImageData(0, 0, width, height).data;
  const ptr = _malloc(data.length);
  HEAPU8.set(data, ptr);
  HEAP32[w >> 2] = width;
  HEAP32[h >> 2] = height;
  return ptr;
};

Module.tesseraTextWidth = function (text, px) {
  return Math.ceil(Module.tesseraTextContext(px).measureText(text).width);
};

// The game's own font from the preloaded files; texts wait for it (the game's first frame does).
Module.tesseraFontReady = false;
Module.tesseraLoadFont = function (file) {
  const done = () => { Module.tesseraFontReady = true; };
  try {
    const face = new FontFace("TesseraText", FS.readFile(file));
    document.fonts.add(face);
    face.load().then(done, (e) => { console.warn("tessera: font not loaded", e); done(); });
  } catch (e) {
    console.warn("tessera: font not loaded", e);
    done();
  }
};

// Greedy wrapping at spaces, and between any two Chinese characters, as the desktop's text library does.
Module.tesseraTextLines = function (text, px, wrap) {
  const paragraphs = text.split("\n");
  if (!wrap) return paragraphs;
  const ctx = Module.tesseraTextContext(px);
  const wide = "\u2E80-\u9FFF\uF900-\uFAFF\uFF00-\uFFEF\u3000-\u303F";
  const token = new RegExp("[" + wide + "]|[^\\s" + wide + "]+|\\s+", "g");
  const out = [];
  for (const p of paragraphs) {
    let line = "";
    for (const t of p.match(token) || []) {
      const candidate = line + t;
      if (line.trim() !== "" && ctx.measureText(candidate.trimEnd()).width > wrap) {
        out.push(line.trimEnd());
        line = t.trim() === "" ? "" : t;
      } else {
        line = candidate;
      }
    }
    out.push(line.trimEnd());
  }
  return out;
};

// The back gesture (and the browser's back button) is the game's back key: one history entry of our own
// catches it. When the game itself quits, the trap is removed and the browser goes back for real.
Module.tesseraBackTrap = function () {
  history.pushState({ tessera: true }, "");
  window.addEventListener("popstate", Module.tesseraOnBack);
};
Module.tesseraOnBack = function () {
  history.pushState({ tessera: true }, "");
  Module._tessera_back();
};
Module.tesseraLeave = function () {
  window.removeEventListener("popstate", Module.tesseraOnBack);
  if (history.length > 2) history.go(-2);
};

// Whether WebGL draws without a GPU (SwiftShader, llvmpipe), as far as the browser tells.
Module.tesseraSoftwareGl = function () {
  const gl = document.createElement("canvas").getContext("webgl2");
  if (!gl) return false;
  const info = gl.getExtension("WEBGL_debug_renderer_info");
  const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
  const soft = /swiftshader|llvmpipe|software/i.test(name);
  const lose = gl.getExtension("WEBGL_lose_context");
  if (lose) lose.loseContext();
  return soft;
};

// The page's own events the game listens to besides those of html5.h.
Module.tesseraListen = function () {
  Module.tesseraBackTrap();
  // Leaving or being frozen is the same pause as being hidden (a phone may never show the page again).
  window.addEventListener("pagehide", () => Module._tessera_page_hidden());
  document.addEventListener("freeze", () => Module._tessera_page_hidden());
};

// What the built-in player's pointer did, in page pixels, for a test to send back as touch events.
Module.tesseraRelay = [];
