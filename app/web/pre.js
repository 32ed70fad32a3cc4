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

// One IndexedDB write at a time; a commit during a write is stored by the write after it.
Module.tesseraSyncs = 0;
Module.tesseraSyncBusy = false;
Module.tesseraSyncAgain = false;
Module.tesseraSync = function () {
  if (Module.tesseraSyncBusy) {
    Module.tesseraSyncAgain = true;
    return;
  }
  Module.tesseraSyncBusy = true;
  FS.syncfs(false, function (err) {
    Module.tesseraSyncBusy = false;
    if (err) console.warn("tessera: saving to the device failed", err);
    else Module.tesseraSyncs++;
    if (Module.tesseraSyncAgain) {
      Module.tesseraSyncAgain = false;
      Module.tesseraSync();
    }
  });
};

Module.tesseraTextContext = function (px) {
  if (!Module.tesseraTextCanvas) Module.tesseraTextCanvas = document.createElement("canvas");
  const ctx = Module.tesseraTextCanvas.getContext("2d", { willReadFrequently: true });
  ctx.font = px + "px TesseraText, sans-serif";
  return ctx;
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

// What the built-in player's pointer did, in page pixels, for a test to send back as touch events.
Module.tesseraRelay = [];
