// The game's pictures as the browser's own SVG decoder draws them, kept in IndexedDB
// for the next start at this size. The game asks for a scene's pictures ahead
// (fetch): a kept record goes to the game, which checks it; for the others the file is
// decoded in the background, and the game has each drawn at its size (draw) once
// nothing is pending, then stores what was drawn (store). Chromium decodes no SVG off
// the main thread (createImageBitmap refuses SVG), so only the store's work and the
// decoding of the files run beside the game.
(function () {
  const DB = "pelotrix-pictures";
  const STORE = "pictures";
  const pictures = (Module.pelotrixPictures = { pending: 0, storing: 0, kept: 0, drawn: 0, version: 0 });
  // What the browser draws depends on the browser: its name is part of each key.
  for (const c of navigator.userAgent) pictures.version = (Math.imul(pictures.version, 31) + c.charCodeAt(0)) | 0;

  let opened = null;
  function database() {
    opened = opened || new Promise(function (resolve) {
      if (!self.indexedDB) return resolve(null);
      const request = indexedDB.open(DB, 1);
      request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () {
        console.error("[error] Picture store unavailable: " + request.error);
        resolve(null);
      };
    });
    return opened;
  }
  database();

  function record(name) {
    return database().then(function (db) {
      if (!db) return null;
      return new Promise(function (resolve) {
        const request = db.transaction(STORE).objectStore(STORE).get(name);
        request.onsuccess = function () { resolve(request.result instanceof ArrayBuffer ? request.result : null); };
        request.onerror = function () { resolve(null); };
      });
    });
  }

  const decoded = new Map();  // by content hash: the decoded <img>, or its promise
  function decode(content, bytes) {
    if (decoded.has(content)) return decoded.get(content);
    const url = URL.createObjectURL(new Blob([bytes], { type: "image/svg+xml" }));
    const image = new Image();
    image.src = url;
    const done = image.decode().then(function () {
      decoded.set(content, image);
    }, function (error) {
      decoded.delete(content);
      console.warn("[warning] The browser cannot decode a picture (" + content + "): " + error);
    }).finally(function () { URL.revokeObjectURL(url); });
    decoded.set(content, done);
    return done;
  }

  // Hands the record of `name` to the game's check; when there is none or it fails,
  // decodes the file.
  pictures.fetch = function (name, request, bytes) {
    ++pictures.pending;
    record(name).then(function (found) {
      let passed = 0;
      if (found) {
        const at = _malloc(found.byteLength);
        HEAPU8.set(new Uint8Array(found), at);
        passed = Module._pelotrix_picture_entry(request, at, found.byteLength);
        _free(at);
      } else {
        Module._pelotrix_picture_entry(request, 0, 0);
      }
      if (passed) return ++pictures.kept;
      return decode(name.slice(0, 16), bytes);
    }).catch(function (error) {
      console.error("[error] Picture store: " + error);
    }).finally(function () { --pictures.pending; });
  };

  let canvas = null;
  pictures.draw = function (content, width, height, at) {
    const image = decoded.get(content);
    if (!(image instanceof HTMLImageElement)) return 0;
    canvas = canvas || new OffscreenCanvas(1, 1);
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d", { willReadFrequently: true });
    context.drawImage(image, 0, 0, width, height);
    HEAPU8.set(context.getImageData(0, 0, width, height).data, at);
    canvas.width = canvas.height = 1;  // its memory back
    ++pictures.drawn;
    return 1;
  };

  pictures.store = function (name, header, pixels) {
    const entry = new Uint8Array(header.length + pixels.length);
    entry.set(header);
    entry.set(pixels, header.length);
    ++pictures.storing;
    database().then(function (db) {
      if (!db) return --pictures.storing;
      const transaction = db.transaction(STORE, "readwrite");
      transaction.objectStore(STORE).put(entry.buffer, name);
      transaction.oncomplete = function () { --pictures.storing; };
      transaction.onabort = function () {
        --pictures.storing;
        console.warn("[warning] Picture store: cannot keep " + name + ": " + transaction.error);
      };
    });
  };
})();
