// The page's files kept for playing offline. The build writes the version (a hash of every
// file) and the list below, each file with its SHA-256; a new version is a new service worker,
// which fetches its files into a cache of its own and deletes the old one.
'use strict';

const kVersion = '@VERSION@';
const kFiles = @FILES@;
// One origin may serve the site under several paths: each keeps, and deletes, only its own.
const kPrefix = 'sommen-raster ' + self.registration.scope + ' ';
const kCache = kPrefix + kVersion;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// A file as the build wrote it, or a failed install: a site being copied to its server may have
// this worker already and a file still half there, or of the old version. The old worker and
// its files then stay, and the next visit tries again.
async function fetchFile(name) {
  // Revalidated, never taken from the HTTP cache unasked: each file as the server has it now.
  const request = new Request(name, {cache: 'no-cache'});
  const response = await fetch(request);
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (digest !== kFiles[name]) throw new Error(`${name}: not the file of this version`);
  return [request, response];
}

self.addEventListener('install', (event) => {
  event.waitUntil(Promise.all(Object.keys(kFiles).map(fetchFile))
      .then((fetched) => caches.open(kCache)
          .then((cache) => Promise.all(fetched.map(([request, response]) =>
              cache.put(request, response)))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(kPrefix) && n !== kCache)
                                       .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The kept copy first: the files of one version belong together, and the next version comes
// with the next service worker. What the page asks not to store (the loader trying again
// after a failure) is the server's to answer.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin ||
      request.cache === 'no-store') {
    return;
  }
  event.respondWith(caches.open(kCache)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((kept) => kept || fetch(request)));
});
