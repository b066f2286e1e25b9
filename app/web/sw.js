// Keeps one build of the game for starts without a network: the page and every file it
// loads, in a cache named after the build. A new build is fetched while the old one
// plays and waits; the page lets it take over when the game next starts, which removes
// the old build's cache. Nothing else of the origin's storage is touched.
const CACHE_PREFIX = "pelotrix-";
const CACHE = CACHE_PREFIX + "@version@";
const FILES = @files@;
const SCOPE = new URL(self.registration.scope);
const URLS = FILES.map(function (name) { return new URL(name, SCOPE).href; });
const PAGE = URLS[0];

// Names with a content hash never change their bytes: one kept by an earlier build is reused.
function isHashed(url) {
  return /\.[0-9a-f]{8,}\.[a-z]+$/.test(new URL(url).pathname);
}

function fetched(url) {
  return fetch(url, { cache: isHashed(url) ? "default" : "no-cache" }).then(function (response) {
    if (!response.ok) throw new Error(url + ": " + response.status);
    return response;
  });
}

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(URLS.map(function (url) {
      const kept = isHashed(url) ? caches.match(url, { ignoreVary: true }) : Promise.resolve(undefined);
      return kept.then(function (response) { return response || fetched(url); })
        .then(function (response) { return cache.put(url, response); });
    }));
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith(CACHE_PREFIX) && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("message", function (event) {
  if (event.data === "take") self.skipWaiting();
});

// The page (whatever its query) and the build's files come from the cache; the ranking
// and everything else go to the network as they would without a worker.
self.addEventListener("fetch", function (event) {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== SCOPE.origin) return;
  let key = null;
  if (request.mode === "navigate") {
    if (url.pathname === SCOPE.pathname || url.pathname === SCOPE.pathname + "index.html") key = PAGE;
  } else if (URLS.indexOf(url.origin + url.pathname) >= 0) {
    key = url.origin + url.pathname;
  }
  if (!key) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreVary: true });
  }).then(function (response) {
    return response || fetch(request);
  }));
});
