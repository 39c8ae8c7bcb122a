// The page's files kept for playing offline. The build writes the version (a hash of every
// file) and the list below; a new version is a new service worker, which fetches its files
// into a cache of its own and deletes the old one.
'use strict';

const kVersion = '@VERSION@';
const kFiles = @FILES@;
// One origin may serve the site under several paths: each keeps, and deletes, only its own.
const kPrefix = 'sommen-raster ' + self.registration.scope + ' ';
const kCache = kPrefix + kVersion;

self.addEventListener('install', (event) => {
  // Revalidated, never taken from the HTTP cache unasked: each file as the server has it now.
  event.waitUntil(caches.open(kCache)
      .then((cache) => cache.addAll(kFiles.map((f) => new Request(f, {cache: 'no-cache'}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(kPrefix) && n !== kCache)
                                       .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The kept copy first: the files of one version belong together, and the next version comes
// with the next service worker.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((kept) => kept || fetch(request)));
});
