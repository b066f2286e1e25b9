// Keeps one build of the game for starts without a network: the page and every file it
// loads, in a cache named after the build. A new build is fetched while the old one
// plays, takes over at once and serves the next start; a game already running has its
// files in memory and plays on. The next start removes the old build's cache. Nothing
// else of the origin's storage is touched.
const CACHE_PREFIX = "pelotrix-";
const BUILD = "@build@";  // read by the page, to learn which build the server has
const CACHE = CACHE_PREFIX + BUILD;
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
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(self.clients.claim());
});

// Called when this build starts: no page of an older build can still be loading. While a
// newer build is being kept, the other cache is that one's.
function removeOlderBuilds() {
  if (self.registration.installing || self.registration.waiting) return Promise.resolve();
  return caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith(CACHE_PREFIX) && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  });
}

// The page (whatever its query) and the build's files come from the cache; a file of the
// build before, asked for by its page still loading when this one took over, from its
// cache; the ranking and everything else go to the network as without a worker.
self.addEventListener("fetch", function (event) {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== SCOPE.origin) return;
  const file = url.origin + url.pathname;
  let answer = null;
  if (request.mode === "navigate") {
    if (url.pathname !== SCOPE.pathname && url.pathname !== SCOPE.pathname + "index.html") return;
    answer = caches.open(CACHE).then(function (cache) { return cache.match(PAGE, { ignoreVary: true }); });
    event.waitUntil(answer.then(removeOlderBuilds));
  } else if (URLS.indexOf(file) >= 0) {
    answer = caches.open(CACHE).then(function (cache) { return cache.match(file, { ignoreVary: true }); });
  } else if (isHashed(file)) {
    answer = caches.match(file, { ignoreVary: true });
  } else {
    return;
  }
  event.respondWith(answer.then(function (response) { return response || fetch(request); }));
});
