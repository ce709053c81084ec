// Keeps the game's files so it plays offline after the first visit. The cache is named after the build,
// so a new build is fetched whole and the old one dropped.
const CACHE = 'orvanta-@VERSION@';
const FILES = ['./', 'index.html', 'page.js', 'orvanta.js', 'orvanta.wasm', 'orvanta.data',
               'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('orvanta-') && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The game's own files come from the cache (the page's address may carry flags: they do not name another
// file); anything else goes to the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
