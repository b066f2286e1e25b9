// The page's side of the game, run before it starts: the data folder kept in
// IndexedDB, the ranking at the page's own origin, the back gesture and the test hook
// (?qa=1). SDL itself resumes the sound on the first touch, as browsers demand.
(function () {
  const DATA = "/pelotrix";
  const params = new URLSearchParams(location.search);
  const page = (Module.pelotrixPage = { qa: params.get("qa") === "1" });

  Module.arguments = ["--data-dir", DATA, "--resource-dir", "/resources", "--ranking-url", location.origin];
  if (page.qa) Module.arguments.push("--qa");
  if (params.get("autoplay")) Module.arguments.push("--autoplay", params.get("autoplay"));

  // One game per browser profile: a second tab would write over the first one's
  // progress, so it waits for the first to close (the desktop game locks its folder).
  Module.preRun = [].concat(Module.preRun || [], function () {
    if (!navigator.locks) return;
    addRunDependency("pelotrix-lock");
    navigator.locks.request("pelotrix-data", { ifAvailable: true }, function (lock) {
      if (!lock) {
        console.error("[error] Pelotrix is already running in another tab of this browser");
        document.querySelector("#splash .status").textContent = "Pelotrix is already open in another tab.";
        return navigator.locks.request("pelotrix-data", function () {
          location.reload();
        });
      }
      removeRunDependency("pelotrix-lock");
      return new Promise(function () {});  // held for as long as the page lives
    });
  });

  // The saved folder is read before the game starts; an unreadable one starts clean.
  Module.preRun = Module.preRun.concat(function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency("pelotrix-data");
    FS.syncfs(true, function (error) {
      if (error) console.error("[error] Saved data unreadable, starting clean: " + error);
      removeRunDependency("pelotrix-data");
    });
  });

  // Files are written to memory; after a frame that changed any, they go to IndexedDB.
  let saved = "";
  let saving = false;
  let failed = false;
  function folderState() {
    const parts = [];
    (function walk(dir) {
      for (const name of FS.readdir(dir)) {
        if (name === "." || name === "..") continue;
        const path = dir + "/" + name;
        const stat = FS.stat(path);
        if (FS.isDir(stat.mode)) walk(path);
        else parts.push(path + ":" + stat.ino + ":" + stat.size + ":" + stat.mtime.getTime());
      }
    })(DATA);
    return parts.join("|");
  }
  function save() {
    if (saving) return;
    const state = folderState();
    if (state === saved) return;
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (!error) saved = state;
      else if (!failed) console.error("[error] Cannot save data to the browser's storage: " + error);
      failed = !!error;
    });
  }
  document.addEventListener("visibilitychange", save);
  window.addEventListener("pagehide", save);

  const frameTimes = [];
  page.build = Module.pelotrixBuild;
  let started = false;
  page.framesDrawn = 0;
  page.frameDone = function (milliseconds, drawn) {
    if (drawn) ++page.framesDrawn;
    if (drawn && !started && Module.pelotrixStarted) Module.pelotrixStarted();
    started = started || drawn;
    save();
    if (page.qa && frameTimes.length < 100000) frameTimes.push(milliseconds);
  };
  page.frameTimes = frameTimes;

  page.qaFrame = function (frame) {
    page.last = frame;
    if (page.firstMenuFrameAt === undefined && frame.scene === "MainMenu") {
      page.firstMenuFrameAt = performance.now();
      const pictures = Module.pelotrixPictures;
      page.firstMenuPictures = { kept: pictures.kept, stored: pictures.stored, frame: page.framesDrawn };
      console.log("[qa] first menu frame at " + page.firstMenuFrameAt.toFixed(1) + " ms; pictures: " +
        pictures.kept + " from the store, " + pictures.stored + " rasterised and stored");
    }
  };

  page.buttons = function () {
    return JSON.parse(UTF8ToString(Module._pelotrix_qa_buttons()));
  };

  page.quit = function () {
    save();
    const closed = document.getElementById("closed");
    if (!closed) return;
    closed.classList.add("shown");
    closed.addEventListener("click", function () { location.reload(); });
  };

  // The back gesture leaves a page; keep one entry of our own and make it the back key.
  history.pushState({ pelotrix: true }, "");
  window.addEventListener("popstate", function () {
    history.pushState({ pelotrix: true }, "");
    if (Module._pelotrix_back) Module._pelotrix_back();
  });
})();
