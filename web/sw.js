// The game kept in the browser for play without a network. The build writes its version and the
// files of that version into this script, so a new build is a new worker: it fetches the new
// files while the old ones still serve, takes over at once, and drops the old copy.
const VERSION = '@PENDLOW_VERSION@';
const FILES = @PENDLOW_FILES@;
const CACHE = `pendlow-${VERSION}`;
const PAGE = new URL('pendlow.html', self.registration.scope).href;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // A file named by its version is this build's wherever it comes from, so the one the page has
    // just fetched is taken from the browser's cache; the page itself is asked for afresh.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: f.includes('?v=') ? 'default' : 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('pendlow-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // Opening the game, with or without a query (?scene=...), is this version's page.
    const url = new URL(request.url);
    const isGame = request.mode === 'navigate' && (url.href.split(/[?#]/)[0] === PAGE || url.pathname === new URL(self.registration.scope).pathname);
    const kept = await cache.match(isGame ? PAGE : request);
    if (kept) return kept;
    // A language's own tables and fonts are fetched by its players only: kept once fetched, for
    // the next visit without a network.
    if (url.pathname.endsWith('.otf') || url.pathname.endsWith('.json')) {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    }
    return fetch(request);
  })());
});

// The page asks which version is kept, to tell the player the game now plays offline.
self.addEventListener('message', (event) => {
  if (event.data === 'version' && event.ports[0]) event.ports[0].postMessage(VERSION);
});
