// The game's rasterised pictures kept in IndexedDB for the next start at this size, one
// record per picture under the name the game gives it. The game asks for a scene's
// pictures ahead (fetch): the store reads them beside the game and hands each record to
// the game, which checks it; what it then rasterises it stores (store). The frame that
// waited for them is drawn as soon as the last one is in.
(function () {
  const DB = "pelotrix-pictures";
  const STORE = "pictures";
  const pictures = (Module.pelotrixPictures = { pending: 0, storing: 0, kept: 0, stored: 0 });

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

  // Hands the record of `name` (or none) to the game's check.
  pictures.fetch = function (name, request) {
    ++pictures.pending;
    record(name).then(function (found) {
      if (!found) return Module._pelotrix_picture_entry(request, 0, 0);
      const at = _malloc(found.byteLength);
      HEAPU8.set(new Uint8Array(found), at);
      if (Module._pelotrix_picture_entry(request, at, found.byteLength)) ++pictures.kept;
      _free(at);
    }).catch(function (error) {
      console.error("[error] Picture store: " + error);
    }).finally(function () {
      if (--pictures.pending === 0) Module._pelotrix_pictures_in();
    });
  };

  pictures.store = function (name, header, pixels) {
    const entry = new Uint8Array(header.length + pixels.length);
    entry.set(header);
    entry.set(pixels, header.length);
    ++pictures.stored;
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
