// Starts the game on the page: shows the download's progress on the splash, loads the
// game's files under the names this build gave them (the build fills them in) and has
// the service worker keep them.
(function () {
  const GAME = @game@;
  const BUILD = "@build@";
  const TEXTS = {
    fr: { turn: "Tournez votre téléphone", closed: "Pelotrix est fermé.<br>Touchez pour rejouer." },
  };
  const splash = document.getElementById("splash");
  const shares = { wasm: 0, data: 0 };

  function translate() {
    const texts = TEXTS[(navigator.language || "en").slice(0, 2)];
    if (!texts) return;
    document.documentElement.lang = navigator.language.slice(0, 2);
    document.querySelector("#turn .text").textContent = texts.turn;
    document.querySelector("#closed .text").innerHTML = texts.closed;
  }

  // The two downloads weigh as their compressed sizes do.
  function showProgress() {
    const done = shares.wasm * GAME.wasmWeight + shares.data * (1 - GAME.wasmWeight);
    splash.querySelector(".fill").style.width = (100 * done).toFixed(1) + "%";
  }

  // The game's files are kept for the next start once this one has all it needs. A start
  // kept so asks the server which build it has: the worker of a newer one, registered
  // under a name of its own (browsers look at a registered worker for changes only now
  // and then), fetches it while this one plays and serves the next start.
  function keepForNextStart() {
    const workers = navigator.serviceWorker;
    if (!workers) return;
    const keep = function (build) {
      return workers.register("sw.js?build=" + encodeURIComponent(build), { updateViaCache: "none" });
    };
    if (!workers.controller) {
      keep(BUILD).catch(function (error) {
        console.error("[error] The game cannot be kept for offline play: " + error);
      });
      return;
    }
    fetch("sw.js", { cache: "no-store" }).then(function (response) {
      return response.ok ? response.text() : "";
    }).then(function (worker) {
      const served = /const BUILD = "([^"]+)"/.exec(worker);
      if (served && served[1] !== BUILD) return keep(served[1]);
    }).catch(function () {});  // offline: the next start asks again
  }

  // Compiled while it downloads, its bytes counted on the way.
  function instantiateWasm(imports, receive) {
    fetch(GAME.wasm, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error(GAME.wasm + ": " + response.status);
      let read = 0;
      const reader = response.body.getReader();
      const counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (part) {
            if (part.done) return controller.close();
            read += part.value.byteLength;
            shares.wasm = Math.min(1, read / GAME.wasmBytes);
            showProgress();
            controller.enqueue(part.value);
          });
        },
      });
      const wasm = new Response(counted, { headers: { "Content-Type": "application/wasm" } });
      return WebAssembly.instantiateStreaming(wasm, imports);
    }).then(function (result) {
      receive(result.instance, result.module);
    }, function (error) {
      console.error("[error] The game did not load: " + error);
      splash.querySelector(".status").textContent = String(error);
    });
    return {};
  }

  function start() {
    window.Module = {
      canvas: document.getElementById("canvas"),
      pelotrixBuild: BUILD,
      locateFile: function (name) {
        return { "pelotrix.wasm": GAME.wasm, "pelotrix.data": GAME.data }[name] || name;
      },
      instantiateWasm: instantiateWasm,
      // Emscripten reports the data file's download as "Downloading data... (done/total)".
      setStatus: function (text) {
        const part = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
        if (part) {
          shares.data = part[1] / part[2];
          showProgress();
        }
      },
      pelotrixStarted: function () {
        splash.classList.add("done");
        keepForNextStart();
      },
    };
    const script = document.createElement("script");
    script.src = GAME.script;
    document.body.appendChild(script);
  }

  translate();
  document.getElementById("canvas").addEventListener("contextmenu", function (event) { event.preventDefault(); });
  start();
})();
